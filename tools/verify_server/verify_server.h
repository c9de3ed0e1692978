#pragma once
// A local stand-in for the real-name verification service, for development and tests: it
// serves POST /qaxsdk/api/v5/ios/antiaddiction/realname/verify over HTTPS with the
// certificate it is given. A body naming an ID number ("idNum") gets {"code": 1, "data":
// <player id>}, one listed as rejected {"code": 0, ...}; a body that is not such JSON gets
// code 2. It can be told to answer otherwise (Answer), or to wait first. It never prints
// what a request carries.
#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

class VerifyServer {
 public:
  enum class Answer {
    Normal,        // the codes above
    CodeAsText,    // "code" as the text "1"
    NoCode,        // no "code" member
    NotObject,     // a JSON array
    NotJson,       // a body that is not JSON
    Status,        // the HTTP status `status`
    Oversized,     // a body larger than 64 KB
    Close,         // the connection closed in the middle of the answer
    RedirectAway,  // a redirect to another host
  };

  struct Options {
    std::string cert, key;
    std::string host = "127.0.0.1";
    int port = 0;  // 0: any free port
    Answer answer = Answer::Normal;
    int status = 500;
    double delaySeconds = 0;
    std::set<std::string> rejected;  // ID numbers answered with code 0
    // A page of this origin (scheme://host:port) may call the service from a browser: its
    // preflight is answered and the answers carry the origin. Empty: no cross-origin calls.
    std::string allowOrigin;
  };

  explicit VerifyServer(Options options);
  ~VerifyServer();
  VerifyServer(const VerifyServer&) = delete;
  VerifyServer& operator=(const VerifyServer&) = delete;

  // Binds and serves on a thread of its own; false when the certificate or the address
  // cannot be used.
  bool Start();
  // Serves on this thread until Stop.
  bool Run();
  void Stop();
  int port() const { return port_; }
  int requests() const { return requests_; }

  // What the last request carried (kept in memory for tests only, never printed).
  struct Seen {
    std::string contentType, accept, body;
  };
  Seen LastRequest();

  void SetAnswer(Answer answer, int status = 500);
  void SetDelay(double seconds);

  // "ok", "code-text", "no-code", "not-object", "not-json", "status:<n>", "oversized",
  // "close", "redirect-away"; false for anything else.
  static bool ParseAnswer(const std::string& text, Answer& answer, int& status);

 private:
  struct Impl;
  bool Bind();
  std::unique_ptr<Impl> impl_;
  Options options_;
  std::mutex mutex_;
  Seen last_;
  std::thread thread_;
  std::atomic<int> port_{0};
  std::atomic<int> requests_{0};
};
