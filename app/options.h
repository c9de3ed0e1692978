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
  double fps = 60.0;              // the fixed clock's frames per second; in a window, the frame rate
  bool fpsGiven = false;          // --fps was on the command line (else the game's target rate)
  std::string dataDir;            // empty: the default data folder
  std::optional<unsigned long long> seed;
  std::string screenshot;         // write the last frame here: PNG (.png) or JPEG (.jpg, .jpeg)
  int width = 1280, height = 720;
  bool sizeGiven = false;         // --size was on the command line (else a window fits the desktop)
  std::optional<SafeAreaInsets> safeArea;  // simulate a phone's safe area on this screen
  std::string dumpState;          // write the game's state as JSON here at exit
  bool autoplay = false;          // a bot swipes cars that have a free way off the board
  int autoplayLevels = 0;         // --autoplay N: play N levels, report, quit (0: no count)
  std::string decodeSave;         // print this save file's JSON and exit
  bool timings = false;           // print the start-up phases at the first rendered frame
  std::string assetsDir;          // the game's assets folder (empty: searched for)
  bool verbose = false;           // every log line on stderr, not only warnings and errors
  bool gm = false;                // the development switches: debug panel, plain save copy
  std::string page;               // open this page (its UIConfig name) once the level is playable
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line is good
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string Usage();
// The manual page unpark(6) in troff, from the same flag table as Usage.
std::string ManPage();

}  // namespace app
