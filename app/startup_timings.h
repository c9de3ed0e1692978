#pragma once
// --timings: how long the program takes from its start to the first rendered frame, and
// where that time goes. "Start" is the program's first static initialiser, so the kernel's
// exec and the dynamic loader (a few milliseconds) are not counted.
#include <iosfwd>
#include <string>

namespace app {

class StartupTimings {
 public:
  // Marks do nothing until this is called.
  static void Enable();
  static bool Enabled();
  // Ends the phase running since the previous mark (or the start), naming it `phase`.
  static void Mark(const char* phase);
  // The phases so far and the total, as one line; empty when not enabled.
  static std::string Line(const char* total);
  // Prints Line(total) to `out`, once per run.
  static void PrintOnce(std::ostream& out, const char* total);
  static void Reset();
};

}  // namespace app
