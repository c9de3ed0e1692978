#pragma once
// The engine's log: kinds, listeners, and sinks to stderr and to a file.
#include <cstdint>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Log = 0, Warning = 1, Error = 2, Exception = 3, Assert = 4 };

// Builds a message from pieces: Str("scene ", 3, " loaded").
template <class... Args>
std::string Str(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

class Debug {
 public:
  // `line` is the log's own buffer, reused for the next line: copy what is kept.
  using Listener = std::function<void(LogType, const std::string&)>;

  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void LogException(std::string_view message);
  static void LogAssertion(std::string_view message);
  static void Write(LogType type, std::string_view message);

  // A line made of pieces, as Str makes it: Debug::Log("scene ", 3, " loaded"). The pieces
  // are formatted into a buffer kept from line to line, so lines logged during play cost
  // no heap allocation once it has grown.
  template <class A, class B, class... Rest>
  static void Log(const A& a, const B& b, const Rest&... rest) { WriteParts(LogType::Log, a, b, rest...); }
  template <class A, class B, class... Rest>
  static void LogWarning(const A& a, const B& b, const Rest&... rest) { WriteParts(LogType::Warning, a, b, rest...); }
  template <class A, class B, class... Rest>
  static void LogError(const A& a, const B& b, const Rest&... rest) { WriteParts(LogType::Error, a, b, rest...); }
  template <class... Args>
  static void WriteParts(LogType type, const Args&... args) {
    if (std::ostream* out = BeginParts()) {
      (*out << ... << args);
      EndParts(type);
    } else {
      Write(type, Str(args...));  // a listener logging while its own line is formatted
    }
  }

  // Listeners hear every line; the id removes them again.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);

  // Also append every line to this file (empty path: no file). Lines go to stderr unless muted.
  // Once the file reaches `limitBytes` (when opened or while writing) it is kept as
  // "<path>.1", replacing the copy before, and a new file is started.
  static constexpr std::uintmax_t kLogFileLimit = 5u * 1024 * 1024;
  static void SetLogFile(const std::string& path, std::uintmax_t limitBytes = kLogFileLimit);
  static void SetStderrEnabled(bool enabled);
  // Lines of at least this kind go to stderr (default: Log, so everything).
  static void SetStderrMinimum(LogType minimum);
  static std::uint64_t CountOf(LogType type);

 private:
  // The per-thread line stream, emptied; nullptr while a line is being formatted on it.
  static std::ostream* BeginParts();
  // Writes what was formatted since BeginParts as one line.
  static void EndParts(LogType type);
};

}  // namespace engine

// Fail-and-return guards for code paths that must not crash on bad state.
#define ENGINE_FAIL_COND_V(cond, retval, msg)                   \
  do {                                                          \
    if (cond) {                                                 \
      ::engine::Debug::LogError(msg);                           \
      return retval;                                            \
    }                                                           \
  } while (0)
#define ENGINE_FAIL_COND(cond, msg)                             \
  do {                                                          \
    if (cond) {                                                 \
      ::engine::Debug::LogError(msg);                           \
      return;                                                   \
    }                                                           \
  } while (0)
