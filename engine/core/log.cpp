#include "engine/core/log.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <vector>

namespace engine {
namespace {
struct LogState {
  std::vector<std::pair<int, Debug::Listener>> listeners;
  int nextId = 1;
  std::ofstream file;
  bool toStderr = true;
  LogType stderrMinimum = LogType::Log;
  std::array<std::uint64_t, 5> counts{};
  bool inListener = false;
};
LogState& State() {
  static LogState s;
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
}  // namespace

void Debug::Write(LogType type, std::string_view message) {
  LogState& s = State();
  s.counts[static_cast<int>(type)]++;
  std::string line(message);
  if (s.toStderr && static_cast<int>(type) >= static_cast<int>(s.stderrMinimum)) {
    std::cerr << Prefix(type) << line << '\n';
  }
  if (s.file.is_open()) {
    s.file << Prefix(type) << line << '\n';
    s.file.flush();
  }
  if (s.inListener) return;  // a listener that logs must not recurse forever
  s.inListener = true;
  for (auto& [id, fn] : s.listeners) fn(type, line);
  s.inListener = false;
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

void Debug::SetLogFile(const std::string& path) {
  LogState& s = State();
  if (s.file.is_open()) s.file.close();
  if (!path.empty()) s.file.open(path, std::ios::app);
}

void Debug::SetStderrEnabled(bool enabled) { State().toStderr = enabled; }
void Debug::SetStderrMinimum(LogType minimum) { State().stderrMinimum = minimum; }
std::uint64_t Debug::CountOf(LogType type) { return State().counts[static_cast<int>(type)]; }

}  // namespace engine
