#pragma once
// The command line of the unpark executable.
#include <optional>
#include <string>
#include <vector>

namespace app {

// Pixels a phone's notch, home bar or rounded corners take from each screen edge.
struct SafeAreaInsets {
  int top = 0, bottom = 0, left = 0, right = 0;
  bool operator==(const SafeAreaInsets&) const = default;
};

struct Options {
  bool help = false;
  bool headless = false;
  std::optional<long> frames;     // stop after this many frames
  std::optional<double> seconds;  // stop after this many seconds of the clock
  double fps = 60.0;              // the fixed clock's frames per second
  std::string dataDir;            // empty: the default data folder
  std::optional<unsigned long long> seed;
  std::string screenshot;         // write a PNG of the last frame here
  int width = 1280, height = 720;
  std::optional<SafeAreaInsets> safeArea;  // simulate a phone's safe area on this screen
  std::string dumpState;          // write the game's state as JSON here at exit
  bool autoplay = false;          // a bot swipes cars that have a free way off the board
  int autoplayLevels = 0;         // --autoplay N: play N levels, report, quit (0: no count)
  std::string decodeSave;         // print this save file's JSON and exit
  bool timings = false;           // print the start-up phases at the first rendered frame
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line is good
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace app
