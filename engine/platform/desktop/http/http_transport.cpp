/*
 * Runs HTTPS transfers on one shared libcurl multi handle. Start fills an HttpTransfer, points
 * libcurl's callbacks and private pointer at it, and adds its easy handle to the multi handle.
 * Poll then drives the transfers: the callbacks pass headers and body to the sink, and a finished
 * transfer is removed, freed and reported through OnHttpEnd. Cancel removes and frees one without
 * a report, so a transfer pointer must not be used after either.
 */
#include "engine/platform/http_transport.h"

#include <curl/curl.h>

#include <memory>

namespace engine {

class HttpTransfer {
 public:
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpSink* sink = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};
  // The easy handle goes first: libcurl keeps only a pointer to the header list, so the list has
  // to outlive the handle.
  ~HttpTransfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

namespace {

// Order matters both ways: the global set-up comes before the multi handle, and the multi handle
// is cleaned up before the global state it relies on.
struct CurlState {
  CURLM* multi = nullptr;
  CurlState() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
  }
  ~CurlState() {
    if (multi) curl_multi_cleanup(multi);
    curl_global_cleanup();
  }
};

CurlState& Curl() {
  // Built on the first call and destroyed at exit, after any static whose construction finished
  // later.
  static CurlState s;
  return s;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<HttpTransfer*>(user);
  const size_t n = size * count;
  return t->sink->OnHttpBody(data, n) ? n : 0;  // 0 ends the transfer with a write error
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<HttpTransfer*>(user);
  std::string_view line(data, size * count);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  t->sink->OnHttpHeaderLine(line);
  // The untrimmed size goes back, because libcurl takes any other count as an error: "HTTP/1.1 200
  // OK" with its CR LF is 17 bytes, the sink sees 15, and 17 is returned.
  return size * count;
}

HttpEnd EndOf(CURLcode code) {
  switch (code) {
    case CURLE_OK: return HttpEnd::Completed;
    // OnBody returning 0 arrives here as a write error, so a sink's refusal ends like a broken
    // encoding.
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_WRITE_ERROR: return HttpEnd::Undecodable;
    case CURLE_OPERATION_TIMEDOUT: return HttpEnd::TimedOut;
    default: return HttpEnd::Failed;
  }
}

}  // namespace

void HttpTransport::Init() { Curl(); }

HttpTransfer* HttpTransport::Start(const HttpTransferSpec& request, HttpSink& sink, std::string& error) {
  CurlState& s = Curl();
  auto t = std::make_unique<HttpTransfer>();
  t->sink = &sink;
  t->easy = curl_easy_init();
  if (!t->easy || !s.multi) {
    error = "could not create a transfer";
    return nullptr;
  }
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
  // https only, the first address too: nothing the game sends travels in the clear.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
  // A redirect may only lead to another verified https address, never down to plain http.
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 8L);
  // Never relaxed: a peer we cannot verify is a connection error.
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!request.caBundle.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, request.caBundle.c_str());
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  if (request.timeoutSeconds > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds) * 1000L);
  if (request.connectTimeoutSeconds > 0)
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeoutSeconds) * 1000L);
  // Both values are needed: 100 with 30 ends a transfer that stays below 100 bytes a second for 30
  // seconds.
  if (request.lowSpeedBytesPerSecond > 0 && request.lowSpeedSeconds > 0) {
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(request.lowSpeedBytesPerSecond));
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(request.lowSpeedSeconds));
  }
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
  if (request.method == "POST") {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // libcurl copies the URL string but not the body: it reads request.body's own storage while
    // sending.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    // No "100 continue" round trip for large bodies.
    t->headers = curl_slist_append(t->headers, "Expect:");
  }
  for (const auto& h : request.headers)
    t->headers = curl_slist_append(t->headers, (h.first + ": " + h.second).c_str());
  if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

  // On failure the unique_ptr still owns the record, and its destructor frees the handle and the
  // headers.
  if (curl_multi_add_handle(s.multi, e) != CURLM_OK) {
    error = "could not start the transfer";
    return nullptr;
  }
  return t.release();
}

void HttpTransport::Cancel(HttpTransfer* transfer) {
  if (!transfer) return;
  // The handle has to leave the multi handle before the destructor cleans it up.
  curl_multi_remove_handle(Curl().multi, transfer->easy);
  delete transfer;
}

void HttpTransport::Poll() {
  CurlState& s = Curl();
  int running = 0;
  curl_multi_perform(s.multi, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    HttpTransfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
    const CURLcode code = msg->data.result;  // msg is invalid once the handle is removed
    if (!t) continue;
    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    // Copied into a string before the record that holds errorText is deleted; when libcurl wrote
    // no text, the code's general description is used.
    const std::string detail = t->errorText[0] ? t->errorText : curl_easy_strerror(code);
    curl_multi_remove_handle(s.multi, t->easy);
    // The record goes before the report: the sink may start or cancel other transfers.
    HttpSink* sink = t->sink;
    delete t;
    sink->OnHttpEnd(EndOf(code), status, detail);
  }
}

}  // namespace engine
