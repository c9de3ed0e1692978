/*
 * Turns command-line words into an Options record, and prints the same flags as help text and as a
 * manual page. One table, Flags, drives all three: a row holds a flag's name, the placeholder of
 * its value, its help and a function that checks and stores the value. ParseOptions splits each
 * word into name and value, finds the row and runs its function, stopping at the first error text.
 * A check that needs several options together waits until the loop is done.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <sstream>
#include <string_view>

#include "engine/core/number_text.h"
#include "engine/render/png_writer.h"

namespace app {
namespace {

// The number must fill the whole text: "12" passes, while "12x" stops at the x, so p differs from
// e and it is refused.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* b = text.data();
  const char* e = b + text.size();
  auto [p, ec] = engine::FromChars(b, e, out);
  return ec == std::errc() && p == e;
}

// The apply function of a flag whose value is a name kept as it is; an empty one is refused.
std::function<std::string(Options&, const std::string&)> StoreName(const char* flag, const char* what,
                                                                   std::string Options::*field) {
  // Captured by value, because the function lives on in the table after this call returns; flag
  // and what are bare pointers, so they must be string literals or live as long.
  return [=](Options& o, const std::string& v) {
    if (v.empty()) return std::string(flag) + ": the " + what + " is empty";
    o.*field = v;
    return std::string();
  };
}

// One row of the table. Besides being printed, arg decides whether ParseOptions demands a value or
// refuses one.
struct Flag {
  const char* name;
  const char* arg;  // nullptr: takes no value
  const char* help;
  // Applies the value; answers an error text or "".
  std::function<std::string(Options&, const std::string&)> apply;
  bool optionalArg = false;  // the value may be left out (only a number is taken as one)
};

// Built on the first call and never changed, so ParseOptions may keep a pointer to a row. The
// order here is the order of the help and the manual page.
const std::vector<Flag>& Flags() {
  static const std::vector<Flag> flags = {
      {"--help", nullptr, "show this help and exit", [](Options& o, const std::string&) { o.help = true; return std::string(); }},
      {"--headless", nullptr, "run without a window or sound device",
       [](Options& o, const std::string&) { o.headless = true; return std::string(); }},
      {"--frames", "N", "stop after N frames (N >= 1)",
       [](Options& o, const std::string& v) {
         // Parsed into a local first, so a refused value leaves the option as it was; the other
         // number flags do the same.
         long n = 0;
         if (!ParseNumber(v, n) || n < 1) return "--frames: '" + v + "' is not a whole number of at least 1";
         o.frames = n;
         return std::string();
       }},
      {"--seconds", "S", "stop after S seconds of the clock (S > 0)",
       [](Options& o, const std::string& v) {
         double s = 0;
         // "inf" parses as a number but would never end the run.
         if (!ParseNumber(v, s) || !(s > 0) || !std::isfinite(s)) return "--seconds: '" + v + "' is not a number above 0";
         o.seconds = s;
         return std::string();
       }},
      {"--fps", "F", "frames per second: of the fixed clock, or the window's frame rate (default 60)",
       [](Options& o, const std::string& v) {
         double f = 0;
         // Written as a negated range so that NaN, for which both comparisons are false, is
         // refused too.
         if (!ParseNumber(v, f) || !(f >= 1 && f <= 1000)) return "--fps: '" + v + "' is not a number from 1 to 1000";
         o.fps = f;
         // Without this mark, an explicit --fps 60 could not be told from the default of 60.
         o.fpsGiven = true;
         return std::string();
       }},
      {"--data-dir", "DIR", "keep settings, saves and logs in DIR",
       StoreName("--data-dir", "folder name", &Options::dataDir)},
      {"--seed", "N", "seed of the random source",
       [](Options& o, const std::string& v) {
         unsigned long long n = 0;
         if (!ParseNumber(v, n)) return "--seed: '" + v + "' is not a whole number of at least 0";
         o.seed = n;
         return std::string();
       }},
      {"--screenshot", "FILE", "render offscreen and write the last frame to FILE (.png, or .jpg/.jpeg for JPEG)",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--screenshot: the file name is empty");
         // A wrong ending is refused here, before the run starts, rather than when the last frame
         // is to be written.
         if (!engine::IsImageName(v)) return "--screenshot: '" + v + "' does not end in .png, .jpg or .jpeg";
         o.screenshot = v;
         return std::string();
       }},
      {"--size", "WxH",
       "screen size in pixels (default: a window 9:16 upright, about 85 % of the desktop's height; headless 1280x720)",
       [](Options& o, const std::string& v) {
         // Split at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" leaves "720x2"
         // as the height, which does not parse. The npos test must come first, since npos + 1
         // wraps to 0 and the height would be read from the whole text.
         auto x = v.find('x');
         int w = 0, h = 0;
         if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
             w < 16 || h < 16 || w > 8192 || h > 8192)
           return "--size: '" + v + "' is not WIDTHxHEIGHT with each from 16 to 8192";
         o.width = w;
         o.height = h;
         o.sizeGiven = true;
         return std::string();
       }},
      {"--safe-area", "T,B[,L,R]", "simulate a phone notch: pixels cut off the top, bottom (left, right)",
       [](Options& o, const std::string& v) {
         int inset[4] = {0, 0, 0, 0};
         int n = 0;
         bool good = true;
         // For "40,20" the first pass reads 40 and moves to 3, the second reads 20 and moves to 6,
         // past the end, with n at 2. The test is <= so that a trailing comma, as in "40,", or an
         // empty text still gets a pass, whose empty piece fails to parse.
         for (size_t at = 0; good && at <= v.size(); ++n) {
           size_t comma = std::min(v.find(',', at), v.size());
           // n < 4 is tested first, so a fifth number ends the loop before anything is written
           // past the array.
           good = n < 4 && ParseNumber(v.substr(at, comma - at), inset[n]) && inset[n] >= 0 && inset[n] <= 8192;
           at = comma + 1;
         }
         if (!good || (n != 2 && n != 4))
           return "--safe-area: '" + v + "' is not TOP,BOTTOM or TOP,BOTTOM,LEFT,RIGHT in whole pixels of at least 0";
         o.safeArea = SafeAreaInsets{inset[0], inset[1], inset[2], inset[3]};
         return std::string();
       }},
      {"--autoplay", "[N]", "let a bot play; with N, play N levels, print the results and quit (exit 1 unless all won)",
       [](Options& o, const std::string& v) {
         // Set before the value is looked at, because the bare flag is enough to start the bot;
         // the level count then keeps its default.
         o.autoplay = true;
         if (v.empty()) return std::string();
         int n = 0;
         if (!ParseNumber(v, n) || n < 1) return "--autoplay: '" + v + "' is not a whole number of at least 1";
         o.autoplayLevels = n;
         return std::string();
       },
       true},
      {"--dump-state", "FILE", "write the game's state as JSON to FILE at exit",
       StoreName("--dump-state", "file name", &Options::dumpState)},
      {"--timings", nullptr, "print the time from start to the first rendered frame, by phase",
       [](Options& o, const std::string&) { o.timings = true; return std::string(); }},
      {"--assets-dir", "DIR", "read the game's assets from DIR",
       StoreName("--assets-dir", "folder name", &Options::assetsDir)},
      {"--verbose", nullptr, "show every log line on stderr, not only warnings and errors",
       [](Options& o, const std::string&) { o.verbose = true; return std::string(); }},
      {"--gm", nullptr, "development switches: the debug panel, a plain copy of the save, saves in the log",
       [](Options& o, const std::string&) { o.gm = true; return std::string(); }},
      {"--decode-save", "FILE", "print the JSON inside a save file and exit",
       StoreName("--decode-save", "file name", &Options::decodeSave)},
      {"--page", "NAME", "open a page (Settings, SignIn, Present, Settle, Defeat, Shop) once the level is playable",
       StoreName("--page", "page name", &Options::page)},
  };
  return flags;
}

}  // namespace

std::string Usage() {
  std::ostringstream out;
  out << "usage: unpark [options]\n\noptions:\n";
  for (const Flag& f : Flags()) {
    std::string left = std::string("  ") + f.name + (f.arg ? std::string(" ") + f.arg : std::string());
    out << left;
    // Pads the left column to 26 characters: "  --help" has 8 and gets 18 spaces. A longer entry
    // would get none here, but the single space written next still parts it from its help.
    for (size_t i = left.size(); i < 26; ++i) out << ' ';
    out << ' ' << f.help << '\n';
  }
  return out.str();
}

std::string ManPage() {
  // Hyphens and backslashes mean something to troff; flags are written with \- .
  auto roff = [](std::string_view text) {
    // Each character of the source is looked at once, so the backslashes added are not escaped
    // again: --data-dir becomes \-\-data\-dir. Only text from the table goes through this; the
    // fixed text below carries its own escapes.
    std::string out;
    for (char c : text) {
      if (c == '-') out += "\\-";
      else if (c == '\\') out += "\\e";
      else out += c;
    }
    return out;
  };
  std::ostringstream out;
  // Unlike the options section, this prose does not come from the table, so the file names, keys
  // and exit codes in it have to be changed by hand when the program's do.
  out << ".TH UNPARK 6 \"\" \"Unpark\" \"Games\"\n"
      << ".SH NAME\nunpark \\- a car-escape puzzle game\n"
      << ".SH SYNOPSIS\n.B unpark\n[\\fIoptions\\fR]\n"
      << ".SH DESCRIPTION\nA parking lot seen from above is packed with cars; swipe a car and it drives "
         "straight until it leaves the lot and follows the roads to the exit barrier, or bumps back into its "
         "cell. Clear every car to win the level.\n"
      << ".PP\nMouse = touch, Escape = back, F11 = full screen, F12 = screenshot into the data folder. "
         "With \\fB\\-\\-headless\\fR the game runs on a fixed clock without a window.\n"
      << ".SH OPTIONS\n";
  for (const Flag& f : Flags()) {
    out << ".TP\n.B " << roff(f.name);
    if (f.arg) out << " \\fI" << roff(f.arg) << "\\fR";
    // To troff, a line that opens with a dot or an apostrophe is a request, so a help text must
    // begin with some other character.
    out << '\n' << roff(f.help) << '\n';
  }
  out << ".SH FILES\n.TP\n.I $XDG_DATA_HOME/unpark\n"
         "Settings (prefs.json), the encrypted progress record (Save/SaveData.sav), the shop's data and the log "
         "(unpark.log); \\fB\\-\\-data\\-dir\\fR chooses another folder. One instance uses a folder at a "
         "time: it holds unpark.lock there while it runs.\n"
      << ".SH ENVIRONMENT\n.TP\n.B UNPARK_ASSETS_DIR\n"
         "The assets folder, when \\fB\\-\\-assets\\-dir\\fR is not given; otherwise "
         "\\fI../share/games/unpark/assets\\fR beside the program is used.\n"
      << ".SH EXIT STATUS\n0 on success, 1 when the run failed, 2 for a bad command line or no assets, "
         "3 without a display or OpenGL, 4 when another instance is using the data folder.\n";
  return out.str();
}

// Words are applied from left to right, so --fps 30 --fps 60 ends at 60. On an error the options
// read so far stay in the result; callers must look at the error before using them.
ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::string value;
    bool inlineValue = false;
    // Only the first equals sign splits, so --data-dir=a=b names the folder "a=b". The value is
    // cut out before the name is shortened, and inlineValue remembers that one was given even when
    // it is empty, as in --help=.
    if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      inlineValue = true;
    }
    const Flag* flag = nullptr;
    for (const Flag& f : Flags())
      if (name == f.name) flag = &f;
    if (!flag) {
      r.error = "unknown option '" + args[i] + "'";
      return r;
    }
    // The next word is taken only if it is wholly a number: --autoplay 5 uses up the 5, while
    // --autoplay --gm leaves --gm for the next turn. The number itself is dropped, as the apply
    // function parses the text again and checks its range.
    if (flag->optionalArg && !inlineValue) {
      int n = 0;
      if (i + 1 < args.size() && ParseNumber(args[i + 1], n)) value = args[++i];
    } else if (flag->arg && !inlineValue) {
      // A required value is the next word whatever it looks like, leading dashes included; only
      // the end of the line counts as a missing one.
      if (i + 1 >= args.size()) {
        r.error = name + ": needs a value " + flag->arg;
        return r;
      }
      value = args[++i];
    } else if (!flag->arg && inlineValue) {
      r.error = name + ": takes no value";
      return r;
    }
    // An empty answer means the value was accepted and stored.
    r.error = flag->apply(r.options, value);
    if (!r.error.empty()) return r;
  }
  // Checked once the screen size is known, whatever the order of the flags.
  if (const auto& s = r.options.safeArea;
      s && (s->top + s->bottom >= r.options.height || s->left + s->right >= r.options.width))
    r.error = "--safe-area: the insets leave nothing of the " + std::to_string(r.options.width) + "x" +
              std::to_string(r.options.height) + " screen";
  // With a height of 720, top and bottom insets of 400 and 319 pass, leaving one row, while 400
  // and 320 are refused.
  return r;
}

}  // namespace app
