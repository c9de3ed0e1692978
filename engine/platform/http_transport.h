#pragma once
// The HTTP transport under WebRequest: moves one request's bytes and says how it ended.
// Everything a request means to the game (its result, its callback, header checks, the
// body limit's decision) stays in WebRequest; this is the part a platform swaps (libcurl
// on the desktop, the browser's fetch on the web). Transfers advance only inside Poll, on
// the thread that calls it, and never block it. TLS peer and host verification are
// always on.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// How a transfer ended.
enum class HttpEnd {
  Completed,    // a response arrived (whatever its status)
  TimedOut,     // the whole-transfer limit passed
  Undecodable,  // the body could not be taken: its encoding is broken, or the sink refused it
  Failed        // no connection, TLS failure, refused redirect, ...
};

// What a transfer reports to, on the thread that polls, until it ends or is cancelled.
class HttpSink {
 public:
  // A piece of the response body; answer false to end the transfer as Undecodable.
  virtual bool OnHttpBody(const char* data, size_t size) = 0;
  // One line of the response's header, its line break removed. A line starting with
  // "HTTP/" begins a new response (after a redirect or an interim answer).
  virtual void OnHttpHeaderLine(std::string_view line) = 0;
  // The transfer ended; `status` is the last response's HTTP status (0 without one) and
  // `detail` the transport's own words for a failure. The transfer is gone afterwards.
  virtual void OnHttpEnd(HttpEnd end, long status, const std::string& detail) = 0;

 protected:
  ~HttpSink() = default;
};

struct HttpTransferSpec {
  const std::string& url;
  const std::string& method;  // "GET" or "POST"
  const std::string& body;    // sent with POST; must stay unchanged until the transfer ends
  const std::vector<std::pair<std::string, std::string>>& headers;
  int timeoutSeconds = 0;     // 0: no limit
  const std::string& caBundle;  // a PEM bundle replacing the system's trust store; empty: the system's
  int connectTimeoutSeconds = 0;  // for the connection and TLS handshake; 0: the transport's own
  // A transfer slower than this many bytes a second for this many seconds ends (a drip
  // that would keep it alive for ever); 0: no such limit.
  int lowSpeedBytesPerSecond = 0, lowSpeedSeconds = 0;
  bool followRedirects = true;  // false: a 3xx answer ends the transfer as it stands
};

class HttpTransfer;  // the transport's own record of one transfer

class HttpTransport {
 public:
  // Readies the transport and the libraries under it (idempotent). Whatever keeps
  // transfers in a static calls it while that static is being made: the transport is then
  // torn down after it at exit, so the transfers still running can be let go (the TLS
  // library's own exit handler runs later still).
  static void Init();
  // Starts a transfer that reports to `sink`; nullptr when it cannot start, with the
  // reason in `error` (the sink hears nothing then).
  static HttpTransfer* Start(const HttpTransferSpec& request, HttpSink& sink, std::string& error);
  // Stops a transfer that has not ended, without a report.
  static void Cancel(HttpTransfer* transfer);
  // Moves every transfer on as far as it can without waiting; transfers that end report
  // their OnHttpEnd from here.
  static void Poll();
};

}  // namespace engine
