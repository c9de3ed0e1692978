/*
 * Collects named phase durations in one shared record and prints them as a single line. Enable has
 * to come first, because Mark returns at once without it. Each Mark measures from the one before,
 * so the phases add up to the printed total.
 */
#include "app/startup_timings.h"

#include <chrono>
#include <cstdio>
#include <ostream>
#include <vector>

namespace app {

namespace {
using Clock = std::chrono::steady_clock;

// Taken while the program's statics are initialised, before main.
const Clock::time_point kProcessStart = Clock::now();

struct TimingsState {
  bool enabled = false;
  bool printed = false;
  // Starting here puts everything between static initialisation and the first Mark into the first
  // phase, also after a Reset.
  Clock::time_point last = kProcessStart;
  struct Phase {
    // Only the pointer is kept, so the text must outlive the record, as a string literal does.
    const char* name;
    double ms;
  };
  std::vector<Phase> phases;
};
TimingsState& Timings() {
  static TimingsState s;
  return s;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
}  // namespace

void StartupTimings::Enable() { Timings().enabled = true; }
bool StartupTimings::Enabled() { return Timings().enabled; }

void StartupTimings::Mark(const char* phase) {
  TimingsState& s = Timings();
  if (!s.enabled) return;
  const Clock::time_point now = Clock::now();
  s.phases.push_back({phase, Ms(now - s.last)});
  s.last = now;
}

std::string StartupTimings::Line(const char* total) {
  const TimingsState& s = Timings();
  if (!s.enabled) return {};
  char buf[96];
  // The total ends at the last Mark, not at the time of printing: marks at 30 ms and 50 ms give
  // phases of 30.0 and 20.0 and a total of 50.0.
  std::snprintf(buf, sizeof buf, "unpark: timings: %s %.1f ms after start (", total, Ms(s.last - kProcessStart));
  std::string line = buf;
  for (size_t i = 0; i < s.phases.size(); ++i) {
    std::snprintf(buf, sizeof buf, "%s%s %.1f ms", i ? ", " : "", s.phases[i].name, s.phases[i].ms);
    line += buf;
  }
  return line + ")";
}

void StartupTimings::PrintOnce(std::ostream& out, const char* total) {
  TimingsState& s = Timings();
  if (!s.enabled || s.printed) return;
  s.printed = true;
  out << Line(total) << std::endl;
}

void StartupTimings::Reset() { Timings() = TimingsState{}; }

}  // namespace app
