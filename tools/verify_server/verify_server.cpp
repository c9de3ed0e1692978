#include "tools/verify_server/verify_server.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace {
constexpr const char* kVerifyPath = "/qaxsdk/api/v5/ios/antiaddiction/realname/verify";
}

struct VerifyServer::Impl {
  std::unique_ptr<httplib::SSLServer> server;
  int next = 1;
};

VerifyServer::VerifyServer(Options options) : impl_(std::make_unique<Impl>()), options_(std::move(options)) {}

VerifyServer::~VerifyServer() { Stop(); }

void VerifyServer::SetAnswer(Answer answer, int status) {
  std::lock_guard<std::mutex> lock(mutex_);
  options_.answer = answer;
  options_.status = status;
}

VerifyServer::Seen VerifyServer::LastRequest() {
  std::lock_guard<std::mutex> lock(mutex_);
  return last_;
}

void VerifyServer::SetDelay(double seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  options_.delaySeconds = seconds;
}

bool VerifyServer::ParseAnswer(const std::string& text, Answer& answer, int& status) {
  static const std::pair<const char*, Answer> kNames[] = {
      {"ok", Answer::Normal},          {"code-text", Answer::CodeAsText}, {"no-code", Answer::NoCode},
      {"not-object", Answer::NotObject}, {"not-json", Answer::NotJson},   {"oversized", Answer::Oversized},
      {"close", Answer::Close},        {"redirect-away", Answer::RedirectAway}};
  for (const auto& [name, value] : kNames)
    if (text == name) {
      answer = value;
      return true;
    }
  if (text.rfind("status:", 0) == 0) {
    try {
      status = std::stoi(text.substr(7));
    } catch (...) {
      return false;
    }
    answer = Answer::Status;
    return status >= 100 && status <= 599;
  }
  return false;
}

bool VerifyServer::Bind() {
  impl_->server = std::make_unique<httplib::SSLServer>(options_.cert.c_str(), options_.key.c_str());
  if (!impl_->server->is_valid()) {
    std::fprintf(stderr, "unpark-verify-server: the certificate %s or its key %s cannot be used\n", options_.cert.c_str(),
                 options_.key.c_str());
    return false;
  }
  httplib::SSLServer& server = *impl_->server;
  server.set_keep_alive_max_count(1);
  // A browser asks before it sends JSON to another origin, and reads an answer only when it
  // names the page's origin: exactly the one allowed, never any.
  const std::string origin = options_.allowOrigin;
  if (!origin.empty()) {
    server.Options(kVerifyPath, [origin](const httplib::Request&, httplib::Response& res) {
      res.status = 204;
      res.set_header("Access-Control-Allow-Origin", origin);
      res.set_header("Access-Control-Allow-Methods", "POST");
      res.set_header("Access-Control-Allow-Headers", "Content-Type, Accept");
      res.set_header("Access-Control-Max-Age", "600");
      res.set_header("Vary", "Origin");
    });
  }
  server.Post(kVerifyPath, [this, origin](const httplib::Request& req, httplib::Response& res) {
    ++requests_;
    if (!origin.empty()) {
      res.set_header("Access-Control-Allow-Origin", origin);
      res.set_header("Vary", "Origin");
    }
    Options now;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      now = options_;
      last_ = {req.get_header_value("Content-Type"), req.get_header_value("Accept"), req.body};
    }
    if (now.delaySeconds > 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long>(now.delaySeconds * 1000)));
    const auto body = nlohmann::json::parse(req.body, nullptr, false);
    const bool wellFormed = body.is_object() && body.contains("idNum") && body["idNum"].is_string() &&
                            body.contains("name") && body["name"].is_string();
    nlohmann::ordered_json answer;
    if (!wellFormed) {
      answer = {{"code", 2}, {"msg", "bad request"}};
    } else if (now.rejected.count(body["idNum"].get<std::string>())) {
      answer = {{"code", 0}, {"msg", "rejected"}};
    } else {
      std::lock_guard<std::mutex> lock(mutex_);
      answer = {{"code", 1}, {"data", "player-" + std::to_string(impl_->next++)}, {"msg", "ok"}};
    }
    std::printf("unpark-verify-server: a request answered with code %d\n", answer["code"].get<int>());
    std::fflush(stdout);
    switch (now.answer) {
      case Answer::Normal: break;
      case Answer::CodeAsText: answer["code"] = std::to_string(answer["code"].get<int>()); break;
      case Answer::NoCode: answer.erase("code"); break;
      case Answer::NotObject: res.set_content("[1]", "application/json"); return;
      case Answer::NotJson: res.set_content("<html>maintenance</html>", "text/html"); return;
      case Answer::Status:
        res.status = now.status;
        res.set_content(answer.dump(), "application/json");
        return;
      case Answer::Oversized:
        answer["padding"] = std::string(70 * 1024, 'x');
        break;
      case Answer::Close:
        res.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink&) { return false; });
        return;
      case Answer::RedirectAway: res.set_redirect("https://localhost:1" + std::string(kVerifyPath), 307); return;
    }
    res.set_content(answer.dump(), "application/json");
  });
  if (options_.port > 0) {
    if (!server.bind_to_port(options_.host.c_str(), options_.port)) {
      std::fprintf(stderr, "unpark-verify-server: cannot listen on %s:%d\n", options_.host.c_str(), options_.port);
      return false;
    }
    port_ = options_.port;
  } else {
    port_ = server.bind_to_any_port(options_.host.c_str());
    if (port_ <= 0) return false;
  }
  return true;
}

bool VerifyServer::Start() {
  if (!Bind()) return false;
  thread_ = std::thread([this] { impl_->server->listen_after_bind(); });
  for (int i = 0; i < 500 && !impl_->server->is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return true;
}

bool VerifyServer::Run() {
  if (!Bind()) return false;
  std::printf("unpark-verify-server: https://%s:%d%s\n", options_.host.c_str(), port_.load(), kVerifyPath);
  std::fflush(stdout);
  return impl_->server->listen_after_bind();
}

void VerifyServer::Stop() {
  if (impl_->server) impl_->server->stop();
  if (thread_.joinable()) thread_.join();
}
