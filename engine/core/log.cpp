#include "engine/core/log.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>
#include <vector>

namespace engine {
namespace {
struct LogState {
  std::vector<std::pair<int, Debug::Listener>> listeners;
  int nextId = 1;
  std::ofstream file;
  std::string filePath;
  std::uintmax_t fileBytes = 0;
  std::uintmax_t fileLimit = Debug::kLogFileLimit;
  bool toStderr = true;
  LogType stderrMinimum = LogType::Log;
  std::array<std::uint64_t, 5> counts{};
  bool inListener = false;
  // What the listeners are handed: reused, so a line costs no allocation once it has grown.
  std::string line;
};
// Room for a long line from the start: the first lines logged during play do not grow it.
constexpr std::size_t kLineRoom = 1024;

LogState& State() {
  static LogState s = [] {
    LogState made;
    made.line.reserve(kLineRoom);
    return made;
  }();
  return s;
}
const char* Prefix(LogType t) {
  switch (t) {
    case LogType::Log: return "";
    case LogType::Warning: return "warning: ";
    case LogType::Error: return "error: ";
    case LogType::Exception: return "exception: ";
    case LogType::Assert: return "assert: ";
  }
  return "";
}

// Opens the log file for appending; one that has reached the limit first becomes
// "<path>.1" (replacing the older copy), so the log never grows without bound.
void OpenLogFile(LogState& s) {
  std::error_code ec;
  if (std::filesystem::is_symlink(s.filePath, ec)) {
    // Appending through a planted link would write wherever it points.
    std::cerr << "warning: " << s.filePath << ": is a link; the log goes to stderr only\n";
    return;
  }
  std::uintmax_t size = std::filesystem::file_size(s.filePath, ec);
  if (ec) size = 0;
  if (size >= s.fileLimit) {
    std::filesystem::rename(s.filePath, s.filePath + ".1", ec);
    if (!ec) size = 0;
  }
  s.file.open(s.filePath, std::ios::app);
  s.fileBytes = size;
}
}  // namespace

namespace {
// Appends to a string kept for the thread: formatting a line reuses its capacity.
class LineBuffer : public std::streambuf {
 public:
  LineBuffer() { text.reserve(kLineRoom); }
  std::string text;

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) text.push_back(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    text.append(s, static_cast<std::size_t>(n));
    return n;
  }
};

struct LineStream {
  LineBuffer buffer;
  std::ostream out{&buffer};
  bool busy = false;
};
LineStream& ThreadLineStream() {
  thread_local LineStream stream;
  return stream;
}
}  // namespace

void Debug::Write(LogType type, std::string_view message) {
  LogState& s = State();
  // The thread's line stream is built with its first line (at start-up), not with the
  // first line of pieces, which may come during play.
  static thread_local bool streamBuilt = (ThreadLineStream(), true);
  (void)streamBuilt;
  s.counts[static_cast<int>(type)]++;
  if (s.toStderr && static_cast<int>(type) >= static_cast<int>(s.stderrMinimum)) {
    std::cerr << Prefix(type) << message << '\n';
  }
  if (s.file.is_open()) {
    const std::string_view prefix = Prefix(type);
    s.file << prefix << message << '\n';
    s.file.flush();
    s.fileBytes += prefix.size() + message.size() + 1;
    if (s.fileBytes >= s.fileLimit) {
      s.file.close();
      OpenLogFile(s);
    }
  }
  // A listener that logs must not recurse forever (nor overwrite the line it was handed).
  if (s.inListener || s.listeners.empty()) return;
  s.inListener = true;
  s.line.assign(message);
  for (auto& [id, fn] : s.listeners) fn(type, s.line);
  s.inListener = false;
}


std::ostream* Debug::BeginParts() {
  LineStream& stream = ThreadLineStream();
  if (stream.busy) return nullptr;
  stream.busy = true;
  stream.buffer.text.clear();
  // Every line starts from the stream's defaults, whatever manipulators the last one used.
  stream.out.clear();
  stream.out.flags(std::ios_base::dec | std::ios_base::skipws);
  stream.out.precision(6);
  stream.out.width(0);
  stream.out.fill(' ');
  return &stream.out;
}

void Debug::EndParts(LogType type) {
  LineStream& stream = ThreadLineStream();
  Write(type, stream.buffer.text);
  stream.busy = false;
}

void Debug::Log(std::string_view m) { Write(LogType::Log, m); }
void Debug::LogWarning(std::string_view m) { Write(LogType::Warning, m); }
void Debug::LogError(std::string_view m) { Write(LogType::Error, m); }
void Debug::LogException(std::string_view m) { Write(LogType::Exception, m); }
void Debug::LogAssertion(std::string_view m) { Write(LogType::Assert, m); }

int Debug::AddListener(Listener listener) {
  LogState& s = State();
  s.listeners.emplace_back(s.nextId, std::move(listener));
  return s.nextId++;
}

void Debug::RemoveListener(int id) {
  auto& l = State().listeners;
  std::erase_if(l, [id](const auto& p) { return p.first == id; });
}

void Debug::SetLogFile(const std::string& path, std::uintmax_t limitBytes) {
  LogState& s = State();
  if (s.file.is_open()) s.file.close();
  s.filePath = path;
  s.fileLimit = std::max<std::uintmax_t>(limitBytes, 1);
  if (!path.empty()) OpenLogFile(s);
}

void Debug::SetStderrEnabled(bool enabled) { State().toStderr = enabled; }
void Debug::SetStderrMinimum(LogType minimum) { State().stderrMinimum = minimum; }
std::uint64_t Debug::CountOf(LogType type) { return State().counts[static_cast<int>(type)]; }

}  // namespace engine
