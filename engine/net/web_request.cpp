/*
 * Sends https requests through HttpTransport and reports each result in a callback on the frame
 * loop. SendWebRequest hands the request to the transport, and NetState's active list shares
 * ownership so it lives until it ends. Poll, hooked to the start of a frame, lets the transport
 * feed body, headers and end to the request's Transfer, which fills in the result and moves the
 * request to the completing list. Callbacks run from there, after the transport's poll has
 * returned. A request that cannot start waits in the failed list, so its callback also comes from
 * Poll and not from inside SendWebRequest.
 */
#include "engine/net/web_request.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/http_transport.h"

namespace engine {

// One request's transfer: the transport's handle while it runs, and the sink it reports to.
struct WebRequest::Transfer final : HttpSink {
  explicit Transfer(WebRequest& r) : owner(r) {}
  // Abort and CancelAll stop a running transfer by resetting transfer_, which ends up here.
  ~Transfer() { HttpTransport::Cancel(handle); }
  bool OnHttpBody(const char* data, size_t size) override;
  void OnHttpHeaderLine(std::string_view line) override;
  void OnHttpEnd(HttpEnd end, long status, const std::string& detail) override;

  // A plain reference is enough because the request owns its Transfer through transfer_.
  WebRequest& owner;
  HttpTransfer* handle = nullptr;
};

// The module's private side of WebRequest: everything the transfer machinery touches.
struct WebRequestAccess {
  static void Start(WebRequest& r);
  static void Complete(WebRequest& r, HttpEnd end, long status, std::string detail);
  static void Fail(WebRequest& r, WebRequestResult result, std::string error);
  static void RunCallback(WebRequest& r);
  static bool OnBody(WebRequest& r, const char* data, size_t size);
  static void OnHeader(WebRequest& r, std::string_view line);
};

namespace {

// Header names compare without regard to case, so "content-type" matches "Content-Type". The casts
// matter: std::tolower is undefined for negative char values.
bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Accepts the characters HTTP allows in a header name; an empty name, a space or a colon fails.
bool IsToken(const std::string& s) {
  if (s.empty()) return false;
  static const std::string extra = "!#$%&'*+-.^_`|~";
  return std::all_of(s.begin(), s.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || extra.find(c) != std::string::npos;
  });
}

struct NetState {
  std::vector<std::shared_ptr<WebRequest>> active;     // in the transport, owned here until done
  std::vector<std::shared_ptr<WebRequest>> failed;     // could not start; completed next poll
  std::vector<std::shared_ptr<WebRequest>> completing; // scratch, reused every poll
  std::string caBundle;
  size_t maxResponseBytes = size_t{1} << 20;
  // Set while Poll runs, so a callback that calls Poll again returns at once instead of walking
  // the completing list twice.
  bool polling = false;

  NetState() {
    // First, so the transport outlives this at exit (see HttpTransport::Init).
    HttpTransport::Init();
    // The hooks are added once, when NetRequests() is first used. The WebRequest constructor
    // already calls it, so polling is in place before a request can be sent.
    Engine::AddHook(FramePhase::FrameBegin, [] { WebRequest::Poll(); });
    Engine::AddHook(FramePhase::Reset, [] { WebRequest::CancelAll(); });
  }
  ~NetState() { WebRequest::CancelAll(); }
  // Moves the owning pointer to the caller's list, which keeps the request alive until that list
  // is cleared. The last entry fills the gap, so the order of `active` is not kept.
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

// The size limit is copied here, so changing the default later affects only requests made
// afterwards.
WebRequest::WebRequest(std::string url, std::string method)
    : maxResponseBytes(NetRequests().maxResponseBytes), url_(std::move(url)), method_(std::move(method)) {}
WebRequest::~WebRequest() = default;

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
  // The explicit length 3 makes the search include the NUL, where a plain C string would stop. A
  // line break in a value could begin a header of its own, as in "a\r\nX: 1".
  if (!IsToken(name) || value.find_first_of("\r\n\0", 0, 3) != std::string::npos) {
    Debug::LogError(Str("WebRequest ", url_, ": refused header '", name, "' (invalid name or line break in value)"));
    return false;
  }
  if (sent_) {
    Debug::LogError(Str("WebRequest ", url_, ": header '", name, "' set after the request was sent"));
    return false;
  }
  for (auto& h : requestHeaders_)
    if (SameName(h.first, name)) {
      // Setting a name again replaces its value, so a name appears once and keeps its first
      // spelling.
      h.second = value;
      return true;
    }
  requestHeaders_.emplace_back(name, value);
  return true;
}

// Returns the first match when a header was repeated. A missing header and one with an empty value
// both give an empty string.
std::string WebRequest::GetResponseHeader(const std::string& name) const {
  for (const auto& h : responseHeaders_)
    if (SameName(h.first, name)) return h.second;
  return {};
}

void WebRequest::SetCaBundlePath(const std::string& path) { NetRequests().caBundle = path; }
const std::string& WebRequest::CaBundlePath() { return NetRequests().caBundle; }
void WebRequest::SetDefaultMaxResponseBytes(size_t bytes) { NetRequests().maxResponseBytes = bytes; }
size_t WebRequest::DefaultMaxResponseBytes() { return NetRequests().maxResponseBytes; }
// Counts failed starts still waiting for their callback, but not requests already moved to
// `completing`.
size_t WebRequest::ActiveCount() { return NetRequests().active.size() + NetRequests().failed.size(); }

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
  // Needs the request to be owned by a shared_ptr, as Get and Post arrange; otherwise this throws.
  auto self = r.shared_from_this();
  auto t = std::make_unique<WebRequest::Transfer>(r);
  // Only https addresses, the first one too (a redirect may only lead to https as well).
  if (r.url_.size() < 8 || strncasecmp(r.url_.c_str(), "https://", 8) != 0) {
    Fail(r, WebRequestResult::ConnectionError, "only https addresses are allowed: " + r.url_);
    // The request is already done when SendWebRequest returns; only its callback waits for the
    // next poll.
    s.failed.push_back(std::move(self));
    return;
  }
  const HttpTransferSpec request{r.url_,
                                 r.method_,
                                 r.body_,
                                 r.requestHeaders_,
                                 r.timeout,
                                 r.caBundle.empty() ? s.caBundle : r.caBundle,
                                 WebRequest::kConnectTimeoutSeconds,
                                 WebRequest::kLowSpeedBytesPerSecond,
                                 WebRequest::kLowSpeedSeconds,
                                 r.followRedirects};
  std::string error;
  t->handle = HttpTransport::Start(request, *t, error);
  if (!t->handle) {
    Fail(r, WebRequestResult::ConnectionError, error);
    s.failed.push_back(std::move(self));
    return;
  }
  // Moving the pointer leaves the Transfer at the same address, so the sink given to the transport
  // stays valid.
  r.transfer_ = std::move(t);
  s.active.push_back(std::move(self));
}

bool WebRequest::Transfer::OnHttpBody(const char* data, size_t size) { return WebRequestAccess::OnBody(owner, data, size); }
void WebRequest::Transfer::OnHttpHeaderLine(std::string_view line) { WebRequestAccess::OnHeader(owner, line); }
void WebRequest::Transfer::OnHttpEnd(HttpEnd end, long status, const std::string& detail) {
  // Cleared first so the destructor does not cancel a handle that has already ended.
  handle = nullptr;  // the transport has let it go
  WebRequest& r = owner;
  WebRequestAccess::Complete(r, end, status, detail);
  NetRequests().Release(&r, NetRequests().completing);
}

bool WebRequestAccess::OnBody(WebRequest& r, const char* data, size_t n) {
  // A body of exactly the limit is accepted. With the default 1048576 and 1048000 bytes held, a
  // chunk of 576 fits and one of 577 is refused. bodyTooLarge_ lets Complete tell this apart from
  // other Undecodable ends.
  if (r.downloadHandler.text.size() + n > r.maxResponseBytes) {
    r.bodyTooLarge_ = true;
    return false;
  }
  r.downloadHandler.text.append(data, n);
  return true;
}

void WebRequestAccess::OnHeader(WebRequest& r, std::string_view line) {
  if (line.starts_with("HTTP/")) {
    // A new response (after a redirect or an interim answer) replaces the previous one.
    r.statusLine_ = line;
    r.responseHeaders_.clear();
  } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
    // Only the first colon splits, and blanks before the value are skipped. For "Content-Length:
    // 12" the colon is at 14 and the value starts at 16, giving "12". A line without a colon is
    // ignored.
    size_t v = line.find_first_not_of(" \t", colon + 1);
    r.responseHeaders_.emplace_back(line.substr(0, colon), v == std::string_view::npos ? "" : line.substr(v));
  }
}

void WebRequestAccess::Fail(WebRequest& r, WebRequestResult result, std::string error) {
  r.done_ = true;
  r.result_ = result;
  r.error_ = std::move(error);
}

void WebRequestAccess::Complete(WebRequest& r, HttpEnd end, long status, std::string detail) {
  r.responseCode_ = status;
  switch (end) {
    case HttpEnd::Completed:
      // The transfer itself worked, so the body stays readable beside the error. Statuses below
      // 400 count as success, including a redirect answer that arrives here as the final one.
      if (status >= 400) {
        Fail(r, WebRequestResult::ProtocolError, r.statusLine_.empty() ? Str("HTTP ", status) : r.statusLine_);
      } else {
        r.done_ = true;
        r.result_ = WebRequestResult::Success;
      }
      break;
    case HttpEnd::Undecodable:
      if (r.bodyTooLarge_) {
        // Drops the partial body so a cut-off text is not taken for the whole answer.
        r.downloadHandler.text.clear();
        detail = Str("response body larger than ", r.maxResponseBytes, " bytes");
      }
      Fail(r, WebRequestResult::DataProcessingError, std::move(detail));
      break;
    case HttpEnd::TimedOut:
      Fail(r, WebRequestResult::ConnectionError, "Request timeout: " + detail);
      break;
    case HttpEnd::Failed:
      Fail(r, WebRequestResult::ConnectionError, std::move(detail));
      break;
  }
}

void WebRequestAccess::RunCallback(WebRequest& r) {
  // Moved out before the call, so it runs at most once, and a callback that aborts its own request
  // does not destroy the function being run.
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
  // Ended transfers move themselves to `completing` (Transfer::OnHttpEnd).
  if (!s.active.empty()) HttpTransport::Poll();
  // Emptied before the callbacks run: a request that a callback sends and that fails to start
  // lands in the cleared list and waits for the next poll.
  for (auto& f : s.failed) s.completing.push_back(std::move(f));
  s.failed.clear();
  // Callbacks last: they may send new requests or cancel others.
  for (size_t i = 0; i < s.completing.size(); ++i) WebRequestAccess::RunCallback(*s.completing[i]);
  s.completing.clear();
  s.polling = false;
}

void WebRequest::Abort() {
  if (!sent_) return;
  onComplete_ = nullptr;  // also for one that failed to start and waits for its callback
  if (done_) return;
  NetState& s = NetRequests();
  // The active list may hold the last reference; this one keeps the object alive until the
  // function ends.
  auto keep = shared_from_this();
  transfer_.reset();
  std::vector<std::shared_ptr<WebRequest>> released;
  s.Release(this, released);
  WebRequestAccess::Fail(*this, WebRequestResult::ConnectionError, "Request aborted");
}

void WebRequest::CancelAll() {
  NetState& s = NetRequests();
  std::vector<std::shared_ptr<WebRequest>> all;
  // The lists are emptied before any transfer is torn down, so the loop works on a private copy.
  all.swap(s.active);
  for (auto& f : s.failed) all.push_back(std::move(f));
  s.failed.clear();
  for (auto& r : all) {
    r->onComplete_ = nullptr;
    r->transfer_.reset();
    // Requests that failed to start are already done and keep their own error.
    if (!r->done_) WebRequestAccess::Fail(*r, WebRequestResult::ConnectionError, "Request aborted");
  }
}

}  // namespace engine
