/*
 * Sends HTTP requests through one shared curl multi handle and finishes them from the frame loop.
 * SendWebRequest hands a request to Start, which sets up a curl handle and lists the request as
 * active, or as failed if it could not start. Poll, hooked to the start of the frame, lets curl
 * move data through OnBody and OnHeader, records results in Complete and runs the callbacks last.
 * The active list's shared pointer keeps a request alive meanwhile, because curl holds raw
 * pointers to it.
 */
#include "engine/net/web_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

// Holds what curl uses by pointer during a transfer, so it has to live as long as the handle does.
// Take the handle out of the multi handle before destroying this.
struct WebRequest::Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};
  ~Transfer() {
    // The handle goes first, since it refers to the header list until it is cleaned up.
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

// The module's private side of WebRequest: everything the transfer machinery touches.
struct WebRequestAccess {
  static void Start(WebRequest& r);
  static void Complete(WebRequest& r, CURLcode code);
  static void Fail(WebRequest& r, WebRequestResult result, std::string error);
  static void RunCallback(WebRequest& r);
  static size_t OnBody(char* data, size_t size, size_t count, void* user);
  static size_t OnHeader(char* data, size_t size, size_t count, void* user);
};

namespace {

// Header names compare without regard to case. The size check comes first because std::equal reads
// as many characters of b as a has.
bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool IsToken(const std::string& s) {
  if (s.empty()) return false;
  static const std::string extra = "!#$%&'*+-.^_`|~";
  return std::all_of(s.begin(), s.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || extra.find(c) != std::string::npos;
  });
}

struct NetState {
  CURLM* multi = nullptr;
  std::vector<std::shared_ptr<WebRequest>> active;     // in curl, owned here until done
  std::vector<std::shared_ptr<WebRequest>> failed;     // could not start; completed next poll
  std::vector<std::shared_ptr<WebRequest>> completing; // scratch, reused every poll
  std::string caBundle;
  size_t maxResponseBytes = size_t{1} << 20;
  // Set while Poll runs, so a callback that calls Poll again returns at once instead of disturbing
  // the `completing` list being walked.
  bool polling = false;

  NetState() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
    Engine::AddHook(FramePhase::FrameBegin, [] { WebRequest::Poll(); });
    Engine::AddHook(FramePhase::Reset, [] { WebRequest::CancelAll(); });
  }
  // Order matters: cancelling takes each listed handle out of the multi handle before that is
  // cleaned up, and curl's global state goes last.
  ~NetState() {
    WebRequest::CancelAll();
    if (multi) curl_multi_cleanup(multi);
    curl_global_cleanup();
  }
  // Hands the list's ownership over to `into` rather than dropping it, so the caller decides when
  // the request may die. The last entry fills the gap, so `active` keeps no order.
  void Release(WebRequest* r, std::vector<std::shared_ptr<WebRequest>>& into) {
    auto it = std::find_if(active.begin(), active.end(), [r](const auto& p) { return p.get() == r; });
    if (it == active.end()) return;
    into.push_back(std::move(*it));
    *it = std::move(active.back());
    active.pop_back();
  }
};

NetState& NetRequests() {
  static NetState s;
  return s;
}

}  // namespace

const char* ToString(WebRequestResult result) {
  switch (result) {
    case WebRequestResult::InProgress: return "InProgress";
    case WebRequestResult::Success: return "Success";
    case WebRequestResult::ConnectionError: return "ConnectionError";
    case WebRequestResult::ProtocolError: return "ProtocolError";
    case WebRequestResult::DataProcessingError: return "DataProcessingError";
  }
  return "Unknown";
}

// Reading the default limit also creates NetState, so curl is initialised and the hooks are
// registered before a request exists.
WebRequest::WebRequest(std::string url, std::string method)
    : maxResponseBytes(NetRequests().maxResponseBytes), url_(std::move(url)), method_(std::move(method)) {}
WebRequest::~WebRequest() = default;

// Owned by a shared_ptr from the start, because Start and Abort call shared_from_this.
std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url) {
  return std::shared_ptr<WebRequest>(new WebRequest(url, "GET"));
}

std::shared_ptr<WebRequest> WebRequest::Post(const std::string& url, std::string body, const std::string& contentType) {
  std::shared_ptr<WebRequest> r(new WebRequest(url, "POST"));
  r->body_ = std::move(body);
  if (!contentType.empty()) r->SetRequestHeader("Content-Type", contentType);
  return r;
}

bool WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
  // The explicit length 3 makes the zero byte part of the search set; without it the set would end
  // at that byte. A line break in a value would end the header early and let the rest pass as
  // another header.
  if (!IsToken(name) || value.find_first_of("\r\n\0", 0, 3) != std::string::npos) {
    Debug::LogError(Str("WebRequest ", url_, ": refused header '", name, "' (invalid name or line break in value)"));
    return false;
  }
  if (sent_) {
    Debug::LogError(Str("WebRequest ", url_, ": header '", name, "' set after the request was sent"));
    return false;
  }
  // Setting a name again replaces its value and keeps the first spelling: "content-type" after
  // "Content-Type" still sends one header.
  for (auto& h : requestHeaders_)
    if (SameName(h.first, name)) {
      h.second = value;
      return true;
    }
  requestHeaders_.emplace_back(name, value);
  return true;
}

// Gives the first match when a header is repeated, and an empty string both for a missing header
// and for one without a value.
std::string WebRequest::GetResponseHeader(const std::string& name) const {
  for (const auto& h : responseHeaders_)
    if (SameName(h.first, name)) return h.second;
  return {};
}

void WebRequest::SetCaBundlePath(const std::string& path) { NetRequests().caBundle = path; }
const std::string& WebRequest::CaBundlePath() { return NetRequests().caBundle; }
void WebRequest::SetDefaultMaxResponseBytes(size_t bytes) { NetRequests().maxResponseBytes = bytes; }
size_t WebRequest::DefaultMaxResponseBytes() { return NetRequests().maxResponseBytes; }
// Requests whose callbacks are being run by Poll have already left both lists and are not counted.
size_t WebRequest::ActiveCount() { return NetRequests().active.size() + NetRequests().failed.size(); }

// A request is good for one send; sent_ is not cleared afterwards. The callback comes later from
// Poll, even when starting fails.
void WebRequest::SendWebRequest(Callback onComplete) {
  if (sent_) {
    Debug::LogError(Str("WebRequest ", url_, ": already sent"));
    return;
  }
  sent_ = true;
  onComplete_ = std::move(onComplete);
  WebRequestAccess::Start(*this);
}

void WebRequestAccess::Start(WebRequest& r) {
  NetState& s = NetRequests();
  auto self = r.shared_from_this();
  auto t = std::make_unique<WebRequest::Transfer>();
  t->easy = curl_easy_init();
  if (!t->easy || !s.multi) {
    // Marks the request done now but leaves the callback to the next Poll, so it does not run
    // inside the caller's SendWebRequest.
    Fail(r, WebRequestResult::ConnectionError, "could not create a transfer");
    s.failed.push_back(std::move(self));
    return;
  }
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, r.url_.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect may only lead to another verified https address, never down to plain http.
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 8L);
  // Never relaxed: a peer we cannot verify is a connection error.
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!s.caBundle.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, s.caBundle.c_str());
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  // Seconds to milliseconds, so 5 becomes 5000. With zero or less, curl's default of no overall
  // limit stays.
  if (r.timeout > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeout) * 1000L);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  // Poll gets the request back from a finished handle through this pointer.
  curl_easy_setopt(e, CURLOPT_PRIVATE, &r);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WebRequestAccess::OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &r);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &WebRequestAccess::OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &r);
  if (r.method_ == "POST") {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // curl does not copy the body here, so body_ must stay unchanged until the transfer ends. The
    // explicit size lets it contain zero bytes.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body_.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body_.size()));
    // No "100 continue" round trip for large bodies.
    t->headers = curl_slist_append(t->headers, "Expect:");
  }
  for (const auto& h : r.requestHeaders_)
    t->headers = curl_slist_append(t->headers, (h.first + ": " + h.second).c_str());
  if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

  if (curl_multi_add_handle(s.multi, e) != CURLM_OK) {
    Fail(r, WebRequestResult::ConnectionError, "could not start the transfer");
    s.failed.push_back(std::move(self));
    return;
  }
  // Both are set only once curl has accepted the handle, so a request in `active` has a transfer,
  // which Complete relies on.
  r.transfer_ = std::move(t);
  s.active.push_back(std::move(self));
}

size_t WebRequestAccess::OnBody(char* data, size_t size, size_t count, void* user) {
  auto* r = static_cast<WebRequest*>(user);
  const size_t n = size * count;
  // Checked before appending, so the stored text does not pass the limit. With a limit of 1048576
  // and 1048000 bytes held, a chunk of 1000 is refused, while one of 576 just fits.
  if (r->downloadHandler.text.size() + n > r->maxResponseBytes) {
    r->bodyTooLarge_ = true;
    return 0;  // ends the transfer with a write error
  }
  r->downloadHandler.text.append(data, n);
  return n;
}

// curl calls this once per header line, without a terminating zero, hence the explicit length. The
// blank line that ends the headers has no colon and is ignored. Returning anything but the full
// size would make curl abort the transfer.
size_t WebRequestAccess::OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* r = static_cast<WebRequest*>(user);
  std::string line(data, size * count);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  if (line.rfind("HTTP/", 0) == 0) {
    // A new response (after a redirect or an interim answer) replaces the previous one.
    r->statusLine_ = line;
    r->responseHeaders_.clear();
  } else if (auto colon = line.find(':'); colon != std::string::npos) {
    // "Content-Type: text/html" gives the value "text/html"; a name with nothing but blanks after
    // the colon gives an empty value.
    size_t v = line.find_first_not_of(" \t", colon + 1);
    r->responseHeaders_.emplace_back(line.substr(0, colon), v == std::string::npos ? "" : line.substr(v));
  }
  return size * count;
}

// Records the outcome and nothing else: freeing the transfer and running the callback are left to
// the callers.
void WebRequestAccess::Fail(WebRequest& r, WebRequestResult result, std::string error) {
  r.done_ = true;
  r.result_ = result;
  r.error_ = std::move(error);
}

void WebRequestAccess::Complete(WebRequest& r, CURLcode code) {
  CURL* e = r.transfer_->easy;
  long status = 0;
  curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
  r.responseCode_ = status;
  // Copied into a string here because errorText goes away with the transfer below. curl's general
  // text for the code stands in when the buffer is empty.
  std::string detail = r.transfer_->errorText[0] ? r.transfer_->errorText : curl_easy_strerror(code);
  switch (code) {
    case CURLE_OK:
      // To curl a 404 is a completed transfer, so the status decides here. The body received stays
      // in downloadHandler.
      if (status >= 400) {
        Fail(r, WebRequestResult::ProtocolError, r.statusLine_.empty() ? Str("HTTP ", status) : r.statusLine_);
      } else {
        r.done_ = true;
        r.result_ = WebRequestResult::Success;
      }
      break;
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_WRITE_ERROR:
      // OnBody's refusal reaches this point as a plain write error; the flag tells it apart, and
      // the partial body is dropped.
      if (r.bodyTooLarge_) {
        r.downloadHandler.text.clear();
        detail = Str("response body larger than ", r.maxResponseBytes, " bytes");
      }
      Fail(r, WebRequestResult::DataProcessingError, detail);
      break;
    case CURLE_OPERATION_TIMEDOUT:
      Fail(r, WebRequestResult::ConnectionError, "Request timeout: " + detail);
      break;
    default:
      Fail(r, WebRequestResult::ConnectionError, detail);
      break;
  }
  // The handle must leave the multi handle before reset() cleans it up.
  curl_multi_remove_handle(NetRequests().multi, e);
  r.transfer_.reset();
}

void WebRequestAccess::RunCallback(WebRequest& r) {
  // Moved out first, so the callback runs at most once and whatever it captured is let go on
  // return, even a shared pointer to this same request.
  WebRequest::Callback cb = std::move(r.onComplete_);
  r.onComplete_ = nullptr;
  if (!cb) return;
  try {
    cb(r);
  } catch (const std::exception& ex) {
    Debug::LogException(Str("WebRequest ", r.url_, ": completion callback threw: ", ex.what()));
  }
}

void WebRequest::Poll() {
  NetState& s = NetRequests();
  if ((s.active.empty() && s.failed.empty()) || s.polling) return;
  s.polling = true;
  if (!s.active.empty()) {
    int running = 0;
    curl_multi_perform(s.multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      WebRequest* r = nullptr;
      // Undoes the CURLOPT_PRIVATE set in Start.
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &r);
      CURLcode code = msg->data.result;  // msg is invalid once the handle is removed
      if (!r) continue;
      WebRequestAccess::Complete(*r, code);
      // Moves ownership to `completing`, which keeps the request alive until its callback has run.
      s.Release(r, s.completing);
    }
  }
  for (auto& f : s.failed) s.completing.push_back(std::move(f));
  s.failed.clear();
  // Callbacks last: they may send new requests or cancel others.
  for (size_t i = 0; i < s.completing.size(); ++i) WebRequestAccess::RunCallback(*s.completing[i]);
  s.completing.clear();
  s.polling = false;
}

// No callback follows an abort, even when called from another request's callback while this one
// waits its turn in Poll. A request already done keeps its result.
void WebRequest::Abort() {
  if (!sent_) return;
  onComplete_ = nullptr;  // also for one that failed to start and waits for its callback
  if (done_) return;
  NetState& s = NetRequests();
  // Releasing the list's pointer could otherwise destroy this object while the method is still
  // using it.
  auto keep = shared_from_this();
  if (transfer_) {
    curl_multi_remove_handle(s.multi, transfer_->easy);
    transfer_.reset();
  }
  std::vector<std::shared_ptr<WebRequest>> released;
  s.Release(this, released);
  WebRequestAccess::Fail(*this, WebRequestResult::ConnectionError, "Request aborted");
}

// Ends each listed request without running its callback. Those that had failed to start keep their
// own error instead of "Request aborted".
void WebRequest::CancelAll() {
  NetState& s = NetRequests();
  std::vector<std::shared_ptr<WebRequest>> all;
  // Emptying the shared lists first leaves `all` as the owner, so requests nobody else holds are
  // destroyed when it goes out of scope.
  all.swap(s.active);
  for (auto& f : s.failed) all.push_back(std::move(f));
  s.failed.clear();
  for (auto& r : all) {
    r->onComplete_ = nullptr;
    if (r->transfer_) {
      curl_multi_remove_handle(s.multi, r->transfer_->easy);
      r->transfer_.reset();
    }
    if (!r->done_) WebRequestAccess::Fail(*r, WebRequestResult::ConnectionError, "Request aborted");
  }
}

}  // namespace engine
