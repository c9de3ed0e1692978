#include "engine/platform/http_transport.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/platform/clock.h"

// The browser's fetch moves the bytes (its own TLS, always verified; its own redirects).
// The browser calls back between frames; what it reported waits in the transfer until
// Poll hands it to the sink, so sinks hear of a transfer only inside Poll, as on the desktop.
namespace engine {

class HttpTransfer {
 public:
  HttpSink* sink = nullptr;
  emscripten_fetch_t* fetch = nullptr;
  std::vector<std::string> headerStore;      // name, value, name, value, ... (fetch wants C strings)
  std::vector<const char*> headerPointers;
  bool ended = false, timedOut = false;
  double startedAt = 0, timeoutSeconds = 0;
  long status = 0;
  std::string body, headerText, statusText;
};

namespace {
std::vector<HttpTransfer*>& Live() {
  static std::vector<HttpTransfer*> live;
  return live;
}
HttpTransfer* Find(emscripten_fetch_t* fetch) {
  for (HttpTransfer* t : Live())
    if (t->fetch == fetch) return t;
  return nullptr;
}
// This fetch has no timeout callback of its own: a transfer that failed without an answer
// once its limit had passed timed out.
void Ended(emscripten_fetch_t* fetch) {
  HttpTransfer* t = Find(fetch);
  if (!t) {
    emscripten_fetch_close(fetch);  // cancelled meanwhile
    return;
  }
  t->ended = true;
  t->timedOut = fetch->status == 0 && t->timeoutSeconds > 0 && Clock::Seconds() - t->startedAt >= t->timeoutSeconds - 0.05;
  t->status = fetch->status;
  t->statusText = fetch->statusText;
  if (fetch->data && fetch->numBytes > 0) t->body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
  if (const size_t n = emscripten_fetch_get_response_headers_length(fetch); n > 0) {
    t->headerText.resize(n + 1);
    emscripten_fetch_get_response_headers(fetch, t->headerText.data(), n + 1);
    t->headerText.resize(std::strlen(t->headerText.c_str()));
  }
  emscripten_fetch_close(fetch);
  t->fetch = nullptr;
}

void Forget(HttpTransfer* t) {
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), t), live.end());
}
}  // namespace

void HttpTransport::Init() { Live(); }

HttpTransfer* HttpTransport::Start(const HttpTransferSpec& request, HttpSink& sink, std::string& error) {
  // https only: nothing the game sends travels in the clear.
  if (request.url.rfind("https://", 0) != 0) {
    error = "only https addresses are allowed";
    return nullptr;
  }
  if (request.method != "GET" && request.method != "POST") {
    error = "unsupported method " + request.method;
    return nullptr;
  }
  auto t = std::make_unique<HttpTransfer>();
  t->sink = &sink;
  for (const auto& [name, value] : request.headers) {
    t->headerStore.push_back(name);
    t->headerStore.push_back(value);
  }
  for (const std::string& s : t->headerStore) t->headerPointers.push_back(s.c_str());
  t->headerPointers.push_back(nullptr);

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strncpy(attr.requestMethod, request.method.c_str(), sizeof attr.requestMethod - 1);
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.onsuccess = Ended;
  attr.onerror = Ended;
  attr.requestHeaders = t->headerPointers.data();
  t->startedAt = Clock::Seconds();
  t->timeoutSeconds = request.timeoutSeconds;
  if (request.timeoutSeconds > 0) attr.timeoutMSecs = static_cast<unsigned long>(request.timeoutSeconds) * 1000UL;
  if (request.method == "POST") {
    attr.requestData = request.body.data();
    attr.requestDataSize = request.body.size();
  }
  Live().push_back(t.get());
  t->fetch = emscripten_fetch(&attr, request.url.c_str());
  if (!t->fetch) {
    Forget(t.get());
    error = "the browser refused the request";
    return nullptr;
  }
  return t.release();
}

void HttpTransport::Cancel(HttpTransfer* transfer) {
  if (!transfer) return;
  Forget(transfer);
  if (transfer->fetch) emscripten_fetch_close(transfer->fetch);  // aborts it; its callbacks find nothing
  delete transfer;
}

void HttpTransport::Poll() {
  // A sink's report may start or cancel transfers: take the ended ones out first.
  std::vector<HttpTransfer*> done;
  for (HttpTransfer* t : Live())
    if (t->ended) done.push_back(t);
  for (HttpTransfer* t : done) {
    Forget(t);
    std::unique_ptr<HttpTransfer> owned(t);
    if (t->status == 0) {
      t->sink->OnHttpEnd(t->timedOut ? HttpEnd::TimedOut : HttpEnd::Failed, 0,
                         t->timedOut ? "timed out" : "the browser could not reach the address");
      continue;
    }
    t->sink->OnHttpHeaderLine("HTTP/1.1 " + std::to_string(t->status) + " " + t->statusText);
    size_t from = 0;
    while (from < t->headerText.size()) {
      size_t to = t->headerText.find('\n', from);
      if (to == std::string::npos) to = t->headerText.size();
      std::string_view line(t->headerText.data() + from, to - from);
      while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (!line.empty()) t->sink->OnHttpHeaderLine(line);
      from = to + 1;
    }
    if (!t->body.empty() && !t->sink->OnHttpBody(t->body.data(), t->body.size())) {
      t->sink->OnHttpEnd(HttpEnd::Undecodable, t->status, "the response body was refused");
      continue;
    }
    t->sink->OnHttpEnd(HttpEnd::Completed, t->status, "");
  }
}

}  // namespace engine
