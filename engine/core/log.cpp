#include "engine/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <vector>

#include "engine/platform/file_store.h"

namespace engine {
namespace {
struct LogState {
  std::vector<std::pair<int, Debug::Listener>> listeners;
  int nextId = 1;
  int file = -1;  // the log file, opened for appending
  std::string filePath;
  std::uintmax_t fileBytes = 0;
  std::uintmax_t fileLimit = Debug::kLogFileLimit;
  bool toStderr = true;
  LogType stderrMinimum = LogType::Log;
  std::array<std::uint64_t, 5> counts{};
  bool inListener = false;
  // What the listeners are handed: reused, so a line costs no allocation once it has grown.
  std::string line;
  std::string fileLine;  // the line written to the file, reused the same way
};
// Room for a long line from the start: the first lines logged during play do not grow it.
constexpr std::size_t kLineRoom = 1024;

LogState& State() {
  static LogState s = [] {
    LogState made;
    made.line.reserve(kLineRoom);
    made.fileLine.reserve(kLineRoom);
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
// "<path>.1" (replacing the older copy), so the log never grows without bound. Anything
// but a regular file at its name (a link, a FIFO, a directory) is left alone and the log
// goes to stderr only, said once there.
void OpenLogFile(LogState& s) {
  struct stat st {};
  if (::lstat(s.filePath.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      static_cast<std::uintmax_t>(st.st_size) >= s.fileLimit)
    std::rename(s.filePath.c_str(), (s.filePath + ".1").c_str());
  // O_NOFOLLOW: appending through a planted link would write wherever it points;
  // O_NONBLOCK: opening a FIFO for writing would wait for a reader for ever.
  const int fd = ::open(s.filePath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  const char* problem = nullptr;
  if (fd < 0 && (errno == EROFS || errno == EACCES || errno == EPERM || errno == ENOSPC || errno == EDQUOT)) {
    // A read-only or full folder: one report with the other files' failures there.
    ReportWriteFailure(s.filePath, "cannot write", errno);
    return;
  }
  if (fd < 0) {
    // ENXIO: a FIFO nobody reads.
    problem = errno == ELOOP ? "is a link" : errno == ENXIO ? "is not a regular file (a FIFO)" : std::strerror(errno);
  } else if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    problem = "is not a regular file";
    ::close(fd);
  } else {
    ::fchmod(fd, 0600);  // the log names the player's files and settings
    s.file = fd;
    s.fileBytes = static_cast<std::uintmax_t>(st.st_size);
    return;
  }
  std::cerr << "warning: " << s.filePath << ": " << problem << "; the log goes to stderr only\n";
}

void CloseLogFile(LogState& s) {
  if (s.file >= 0) ::close(s.file);
  s.file = -1;
}

// One write of the whole line, so a line is never split between two runs.
void AppendToLogFile(LogState& s, std::string_view prefix, std::string_view message) {
  std::string& line = s.fileLine;
  line.assign(prefix);
  line += message;
  line += '\n';
  for (std::size_t done = 0; done < line.size();) {
    const ssize_t n = ::write(s.file, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A full disk: said once with the other files' failures there (the line reaches
      // stderr; writing it here fails again and is only counted), tried again next line.
      ReportWriteFailure(s.filePath, "cannot write", n < 0 ? errno : ENOSPC);
      return;
    }
    done += static_cast<std::size_t>(n);
  }
  s.fileBytes += line.size();
  if (s.fileBytes >= s.fileLimit) {
    CloseLogFile(s);
    OpenLogFile(s);
  }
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
  if (s.file >= 0) AppendToLogFile(s, Prefix(type), message);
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
  CloseLogFile(s);
  s.filePath = path;
  s.fileLimit = std::max<std::uintmax_t>(limitBytes, 1);
  if (!path.empty()) OpenLogFile(s);
}

void Debug::SetStderrEnabled(bool enabled) { State().toStderr = enabled; }
void Debug::SetStderrMinimum(LogType minimum) { State().stderrMinimum = minimum; }
std::uint64_t Debug::CountOf(LogType type) { return State().counts[static_cast<int>(type)]; }

}  // namespace engine
