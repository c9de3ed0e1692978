// Requests against an in-process HTTPS server on 127.0.0.1 with a throwaway certificate.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/net/web_request.h"
#include "tests/core/engine_fixture.h"

namespace fs = std::filesystem;
using engine::WebRequest;
using engine::WebRequestResult;

namespace {

// A self-signed certificate for 127.0.0.1, made once per run.
struct TestCertificate {
  // The folder name holds the process id, so that two test runs at the same time do not overwrite
  // each other's key.
  fs::path dir, cert, key;
  // Stays false when openssl is absent or fails; SetUp then skips the test instead of failing it.
  bool ok = false;
  TestCertificate() {
    dir = fs::temp_directory_path() / ("unpark-net-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    cert = dir / "cert.pem";
    key = dir / "key.pem";
    // The address is given as a subjectAltName because TLS clients match an IP address against
    // that entry. The key is left without a passphrase, so that the server can load it unattended.
    std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
                      " -addext subjectAltName=IP:127.0.0.1 -keyout '" + key.string() + "' -out '" +
                      cert.string() + "' >/dev/null 2>&1";
    // A zero exit status alone is not enough: both files must exist as well.
    ok = std::system(cmd.c_str()) == 0 && fs::exists(cert) && fs::exists(key);
  }
  ~TestCertificate() { fs::remove_all(dir); }
};

// Made at the first call, so a run that selects none of these tests does not start openssl. Being
// static, it removes its folder when the program ends.
TestCertificate& Certificate() {
  static TestCertificate c;
  return c;
}

// Runs an HTTPS server on a thread of its own while the test thread drives the client by running
// engine frames. Handlers run on the server's threads, so the flags they share with a test are
// atomic.
class WebRequestTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Skipping returns from SetUp at once, with no server and no thread made. TearDown still runs,
    // which is why it checks both.
    if (!Certificate().ok) GTEST_SKIP() << "openssl could not make a test certificate";
    server_ = std::make_unique<httplib::SSLServer>(Certificate().cert.c_str(), Certificate().key.c_str());
    ASSERT_TRUE(server_->is_valid());
    server_->set_keep_alive_max_count(1);  // close after each answer, so stop() need not wait
    // Sends back what arrived as one string, so a test can check method, body and headers with one
    // comparison.
    server_->Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("method=POST;body=" + req.body + ";accept=" + req.get_header_value("Accept") +
                          ";type=" + req.get_header_value("Content-Type") + ";x=" + req.get_header_value("X-Extra"),
                      "text/plain");
    });
    server_->Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("X-Answer", "42");
      res.set_content("hello", "text/plain");
    });
    server_->Get("/fail", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("broken", "text/plain");
    });
    server_->Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(4096, 'x'), "text/plain");
    });
    // The handler builds its address when it is called, because the port is not known until the
    // server is bound further down.
    server_->Get("/to-https", [this](const httplib::Request&, httplib::Response& res) {
      res.set_redirect(Url("/hello"));
    });
    server_->Get("/to-http", [this](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("http://127.0.0.1:" + std::to_string(port_) + "/hello");
    });
    // Reports that a request has arrived, then holds the answer until a test releases it, or for
    // about ten seconds (1000 waits of 10 ms) so that a forgotten release cannot block the server
    // for good.
    server_->Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      slowEntered_ = true;
      for (int i = 0; i < 1000 && !release_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      res.set_content("late", "text/plain");
    });
    // The system picks a free port, so no fixed number can clash with another program. Binding
    // comes before the thread starts, so port_ is set by the time a handler reads it.
    port_ = server_->bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only ends a server that is already listening.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The certificate is self-signed, so it serves as its own authority: with it as the bundle,
    // the client accepts this server.
    WebRequest::SetCaBundlePath(Certificate().cert.string());
  }
  // The order counts. A handler waiting in /slow is released first, or stopping the server would
  // have to wait for it; stop then ends the listening loop, and only after that can the thread be
  // joined.
  void TearDown() override {
    release_ = true;
    WebRequest::CancelAll();
    WebRequest::SetCaBundlePath("");
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
    EngineTest::TearDown();
  }
  std::string Url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }

  // Frames until the condition holds; the wall-clock bound only keeps a broken run from hanging.
  bool Pump(const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < until) {
      engine::Engine::Frame();
      // A short pause between frames gives the transfer real time to move on, since frames alone
      // could run far faster than the network.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asks once more, so a condition met by the very last frame still counts as success.
    return done();
  }
  // Sends and waits for the callback; answers how many times it ran.
  int SendAndWait(const std::shared_ptr<WebRequest>& r) {
    // Zero means the callback did not run within the limit of Pump, so comparing with 1 catches
    // both a lost and a doubled callback.
    int calls = 0;
    r->SendWebRequest([&calls](WebRequest&) { ++calls; });
    Pump([&] { return calls > 0; });
    return calls;
  }

  std::unique_ptr<httplib::SSLServer> server_;
  std::thread thread_;
  std::atomic<bool> release_{false};
  std::atomic<bool> slowEntered_{false};
  int port_ = 0;
};

TEST_F(WebRequestTest, PostWithTrustedCertificateDeliversBodyAndHeaders) {
  auto r = WebRequest::Post(Url("/echo"), R"({"name":"x"})", "application/json;charset=utf-8");
  r->SetRequestHeader("Accept", "application/json");
  r->SetRequestHeader("X-Extra", "one");
  r->SetRequestHeader("x-extra", "two");  // same header, case-insensitively: replaced
  const auto mainThread = std::this_thread::get_id();
  std::thread::id callbackThread;
  // Starts as true, the failing value, so the check below can pass only if the callback ran and
  // saw that sending had finished.
  bool calledInsideSend = true;
  int calls = 0;
  bool sending = true;
  // The callback notes its thread and whether SendWebRequest was still on the stack. It must run
  // later, from a frame on the main thread, even if the answer arrives quickly.
  r->SendWebRequest([&](WebRequest& done) {
    ++calls;
    callbackThread = std::this_thread::get_id();
    calledInsideSend = sending;
    EXPECT_TRUE(done.isDone());
  });
  sending = false;
  EXPECT_FALSE(r->isDone());
  ASSERT_TRUE(Pump([&] { return calls > 0; }));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(callbackThread, mainThread);
  EXPECT_FALSE(calledInsideSend);
  EXPECT_EQ(r->result(), WebRequestResult::Success) << r->error();
  EXPECT_EQ(r->responseCode(), 200);
  EXPECT_EQ(r->downloadHandler.text,
            R"(method=POST;body={"name":"x"};accept=application/json;type=application/json;charset=utf-8;x=two)");
  // Three more frames would bring out a callback delivered twice.
  engine::Engine::RunFrames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(WebRequest::ActiveCount(), 0u);
}

TEST_F(WebRequestTest, GetReadsResponseHeaders) {
  auto r = WebRequest::Get(Url("/hello"));
  ASSERT_EQ(SendAndWait(r), 1);
  EXPECT_EQ(r->result(), WebRequestResult::Success) << r->error();
  EXPECT_EQ(r->downloadHandler.text, "hello");
  // Asked for in lower case although the server sent X-Answer: header names match without regard
  // to case.
  EXPECT_EQ(r->GetResponseHeader("x-answer"), "42");
  EXPECT_EQ(r->GetResponseHeader("X-Missing"), "");
}

TEST_F(WebRequestTest, FailuresAreClassified) {
  struct Case {
    const char* what;
    std::string target;  // a path on the test server, or a whole address
    bool trustCertificate;
    int timeout;
    size_t maxBytes;
    WebRequestResult expected;
    // The HTTP status seen before the failure, 0 if no answer came. The refused redirect keeps
    // 302, because that first answer did arrive.
    long code;
    const char* errorHas;
  };
  const Case cases[] = {
      {"untrusted certificate", "/hello", false, 0, 1 << 20, WebRequestResult::ConnectionError, 0, "certificate"},
      {"server error", "/fail", true, 0, 1 << 20, WebRequestResult::ProtocolError, 500, "500"},
      {"unreachable port", "https://127.0.0.1:1/hello", true, 0, 1 << 20, WebRequestResult::ConnectionError, 0, ""},
      {"not http", "file:///etc/passwd", true, 0, 1 << 20, WebRequestResult::ConnectionError, 0, "only https"},
      {"plain http", "http://127.0.0.1:1/hello", true, 0, 1 << 20, WebRequestResult::ConnectionError, 0, "only https"},
      {"time-out", "/slow", true, 1, 1 << 20, WebRequestResult::ConnectionError, 0, "timeout"},
      {"redirect down to http", "/to-http", true, 0, 1 << 20, WebRequestResult::ConnectionError, 302, ""},
      {"body over the limit", "/big", true, 0, 1000, WebRequestResult::DataProcessingError, 200, "larger than 1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set anew for each row, because the first row has to run without the test certificate and the
    // others need it back.
    WebRequest::SetCaBundlePath(c.trustCertificate ? Certificate().cert.string() : "");
    // A leading slash marks a path on the test server; other targets are used as whole addresses.
    auto r = WebRequest::Get(c.target[0] == '/' ? Url(c.target) : c.target);
    // /slow holds its answer for about ten seconds, so in its row the limit of 1 runs out first.
    r->timeout = c.timeout;
    // In the last row 4096 bytes meet a limit of 1000. The status is still 200, since the answer
    // itself was good and only its size was refused.
    r->maxResponseBytes = c.maxBytes;
    ASSERT_EQ(SendAndWait(r), 1);
    EXPECT_EQ(r->result(), c.expected) << r->error();
    EXPECT_EQ(r->responseCode(), c.code);
    EXPECT_FALSE(r->error().empty());
    EXPECT_NE(r->error().find(c.errorHas), std::string::npos) << r->error();
    // A body is kept only with a protocol error; after the other failures no partial text may be
    // left for a caller to mistake for an answer.
    EXPECT_TRUE(r->downloadHandler.text.empty() || c.expected == WebRequestResult::ProtocolError);
  }
}

TEST_F(WebRequestTest, RedirectToAnotherHttpsAddressIsFollowed) {
  // The default limit for a body is 1048576 bytes.
  EXPECT_EQ(WebRequest::DefaultMaxResponseBytes(), size_t{1} << 20);
  EXPECT_EQ(WebRequest::Get(Url("/hello"))->timeout, 30);  // no request waits for ever by default
  auto r = WebRequest::Get(Url("/to-https"));
  ASSERT_EQ(SendAndWait(r), 1);
  EXPECT_EQ(r->result(), WebRequestResult::Success) << r->error();
  EXPECT_EQ(r->downloadHandler.text, "hello");
}

TEST_F(WebRequestTest, ProtocolErrorKeepsStatusAndBody) {
  auto r = WebRequest::Get(Url("/fail"));
  ASSERT_EQ(SendAndWait(r), 1);
  // The exchange itself worked, so a status of 500 is a protocol error and not a connection error,
  // and the body the server sent remains readable.
  EXPECT_EQ(r->result(), WebRequestResult::ProtocolError);
  EXPECT_NE(r->error().find("500"), std::string::npos) << r->error();
  EXPECT_EQ(r->downloadHandler.text, "broken");
}

TEST_F(WebRequestTest, HeaderWithLineBreakIsRefused) {
  auto r = WebRequest::Post(Url("/echo"), "b", "text/plain");
  // A line break would let one value add a further header line. The call answers false and leaves
  // the header out, but the request can still be sent.
  EXPECT_FALSE(r->SetRequestHeader("X-Extra", "a\r\nX-Injected: yes"));
  EXPECT_FALSE(r->SetRequestHeader("Bad Name", "v"));
  EXPECT_FALSE(r->SetRequestHeader("", "v"));
  ASSERT_EQ(SendAndWait(r), 1);
  EXPECT_EQ(r->result(), WebRequestResult::Success) << r->error();
  EXPECT_NE(r->downloadHandler.text.find(";x="), std::string::npos);
  // The echo shows what really went over the wire, so this proves the refused text was not sent in
  // another form.
  EXPECT_EQ(r->downloadHandler.text.find("Injected"), std::string::npos);
}

// A program that exits with a transfer still running (its TLS connection open) lets it go
// before the TLS library's own exit handler runs: nothing is used after it is gone.
TEST_F(WebRequestTest, ATransferInFlightAtExitIsLetGoCleanly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // the server runs threads of its own
  // The statement runs in a child process. In the threadsafe style that child runs this test from
  // its start, SetUp included, so it has a server and threads of its own to stop. It exits with 0
  // if exactly one transfer is still counted as active, and with 3 otherwise.
  EXPECT_EXIT(
      {
        auto r = WebRequest::Get(Url("/slow"));
        r->SendWebRequest();
        Pump([this] { return slowEntered_.load(); });
        // The server goes first, so only this side's teardown runs at exit.
        release_ = true;
        server_->stop();
        thread_.join();
        std::exit(WebRequest::ActiveCount() == 1u ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(WebRequestTest, CancelAtQuitRunsNoCallback) {
  // Two requests that cannot finish by themselves yet, one for each way of ending early: Abort on
  // the request, and the reset of the whole engine.
  auto viaReset = WebRequest::Get(Url("/slow"));
  auto viaAbort = WebRequest::Get(Url("/slow"));
  int calls = 0;
  viaReset->SendWebRequest([&](WebRequest&) { ++calls; });
  viaAbort->SendWebRequest([&](WebRequest&) { ++calls; });
  engine::Engine::RunFrames(3);
  ASSERT_EQ(WebRequest::ActiveCount(), 2u);

  viaAbort->Abort();
  EXPECT_EQ(WebRequest::ActiveCount(), 1u);
  engine::Engine::Reset();  // what the runner does at shutdown
  EXPECT_EQ(WebRequest::ActiveCount(), 0u);
  // The server may answer from here on, and the frames that follow give a late callback every
  // chance to run. The clock is set again because the engine has just been reset.
  release_ = true;
  engine::Engine::UseFixedClock(60.f);
  engine::Engine::RunFrames(10);
  EXPECT_EQ(calls, 0);
  // Although no callback ran, both requests count as done and carry the same error, so code that
  // polls them does not wait for ever.
  for (auto* r : {viaReset.get(), viaAbort.get()}) {
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(r->error(), "Request aborted");
  }
}

TEST_F(WebRequestTest, CallbackMaySendTheNextRequest) {
  // Held outside the callback, so that the second request can be examined after the callback has
  // returned.
  std::shared_ptr<WebRequest> second;
  int secondCalls = 0;
  auto first = WebRequest::Get(Url("/hello"));
  // Sending from inside a callback adds a request while finished ones are being delivered, which
  // must not disturb that delivery or lose the new request.
  first->SendWebRequest([&](WebRequest&) {
    second = WebRequest::Post(Url("/echo"), "again", "text/plain");
    second->SendWebRequest([&](WebRequest&) { ++secondCalls; });
  });
  ASSERT_TRUE(Pump([&] { return secondCalls > 0; }));
  EXPECT_EQ(second->result(), WebRequestResult::Success) << second->error();
  EXPECT_NE(second->downloadHandler.text.find("body=again"), std::string::npos);
}

}  // namespace
