#pragma once
// Asynchronous HTTP(S) requests. Transfers run in the platform's HTTP transport
// (engine/platform/http_transport.h), which the frame loop polls at the start of every frame; completion and the callback therefore
// always happen on the main thread, during a frame. TLS peer and host verification are
// always on; the trust store can be replaced with a CA bundle file.
//
//   auto req = WebRequest::Post(url, body, "application/json");
//   req->SetRequestHeader("Accept", "application/json");
//   req->SendWebRequest([](WebRequest& r) { if (r.result() == WebRequestResult::Success) ... });
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class WebRequestResult {
  InProgress = 0,
  Success = 1,
  ConnectionError = 2,     // no connection, TLS failure, time-out, aborted
  ProtocolError = 3,       // the server answered with an HTTP status of 400 or more
  DataProcessingError = 4  // the answer arrived but could not be decoded
};

const char* ToString(WebRequestResult result);

struct DownloadHandler {
  std::string text;  // the response body, as received
};

class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  using Callback = std::function<void(WebRequest&)>;

  static std::shared_ptr<WebRequest> Get(const std::string& url);
  static std::shared_ptr<WebRequest> Post(const std::string& url, std::string body, const std::string& contentType);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Refused (logged, not set) when the name is not an HTTP token or the value holds a line
  // break: a header must never be able to smuggle in further headers.
  bool SetRequestHeader(const std::string& name, const std::string& value);
  // Every request ends: within `timeout` seconds in all (0: no such limit), within 10 s
  // for the connection and TLS handshake, and once it moves under 64 bytes a second for 15 s.
  static constexpr int kDefaultTimeoutSeconds = 30, kConnectTimeoutSeconds = 10;
  static constexpr int kLowSpeedBytesPerSecond = 64, kLowSpeedSeconds = 15;
  // Whole-transfer limit in seconds.
  int timeout = kDefaultTimeoutSeconds;
  // A response body longer than this ends the request as a data-processing error, so a
  // misbehaving server cannot fill memory. Starts at the default below.
  size_t maxResponseBytes;
  // Trust store of this request alone: a PEM bundle replacing the shared one (empty: the
  // shared one, SetCaBundlePath).
  std::string caBundle;
  // False: a redirect answer is the response itself (its 3xx status, its body); nothing
  // follows it anywhere, so the request reaches only the host it was given.
  bool followRedirects = true;

  // Starts the transfer. The callback runs once, on the main thread, when it completes;
  // never for a request that is aborted or cancelled. A request can be sent only once.
  void SendWebRequest(Callback onComplete = nullptr);
  // Stops the transfer without a callback: the request ends as a connection error.
  void Abort();

  const std::string& url() const { return url_; }
  const std::string& method() const { return method_; }
  bool isDone() const { return done_; }
  WebRequestResult result() const { return result_; }
  long responseCode() const { return responseCode_; }
  const std::string& error() const { return error_; }
  DownloadHandler downloadHandler;
  // A response header by case-insensitive name; empty when absent.
  std::string GetResponseHeader(const std::string& name) const;

  // Trust store for every request sent afterwards: a PEM bundle replacing the system's
  // (empty: the system's). Verification itself cannot be switched off.
  static void SetCaBundlePath(const std::string& path);
  static const std::string& CaBundlePath();
  // The body limit new requests start with (1 MB unless set).
  static void SetDefaultMaxResponseBytes(size_t bytes);
  static size_t DefaultMaxResponseBytes();
  // Aborts every request in flight, without callbacks (quit; Engine::Reset does it too).
  static void CancelAll();
  static size_t ActiveCount();
  // Drives the transfers and completes finished ones; the frame loop calls it.
  static void Poll();

 private:
  WebRequest(std::string url, std::string method);
  friend struct WebRequestAccess;
  struct Transfer;

  std::string url_;
  std::string method_;
  std::string body_;
  std::vector<std::pair<std::string, std::string>> requestHeaders_;
  std::vector<std::pair<std::string, std::string>> responseHeaders_;
  std::string statusLine_;
  Callback onComplete_;
  std::unique_ptr<Transfer> transfer_;
  bool sent_ = false;
  bool bodyTooLarge_ = false;
  bool done_ = false;
  WebRequestResult result_ = WebRequestResult::InProgress;
  long responseCode_ = 0;
  std::string error_;
};

}  // namespace engine
