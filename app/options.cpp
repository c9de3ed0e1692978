#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <sstream>

namespace app {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* b = text.data();
  const char* e = b + text.size();
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e;
}

struct Flag {
  const char* name;
  const char* arg;  // nullptr: takes no value
  const char* help;
  // Applies the value; answers an error text or "".
  std::function<std::string(Options&, const std::string&)> apply;
  bool optionalArg = false;  // the value may be left out (only a number is taken as one)
};

const std::vector<Flag>& Flags() {
  static const std::vector<Flag> flags = {
      {"--help", nullptr, "show this help and exit", [](Options& o, const std::string&) { o.help = true; return std::string(); }},
      {"--headless", nullptr, "run without a window or sound device",
       [](Options& o, const std::string&) { o.headless = true; return std::string(); }},
      {"--frames", "N", "stop after N frames (N >= 1)",
       [](Options& o, const std::string& v) {
         long n = 0;
         if (!ParseNumber(v, n) || n < 1) return "--frames: '" + v + "' is not a whole number of at least 1";
         o.frames = n;
         return std::string();
       }},
      {"--seconds", "S", "stop after S seconds of the clock (S > 0)",
       [](Options& o, const std::string& v) {
         double s = 0;
         if (!ParseNumber(v, s) || !(s > 0)) return "--seconds: '" + v + "' is not a number above 0";
         o.seconds = s;
         return std::string();
       }},
      {"--fps", "F", "frames per second of the fixed clock (default 60)",
       [](Options& o, const std::string& v) {
         double f = 0;
         if (!ParseNumber(v, f) || !(f >= 1 && f <= 1000)) return "--fps: '" + v + "' is not a number from 1 to 1000";
         o.fps = f;
         return std::string();
       }},
      {"--data-dir", "DIR", "keep settings, saves and logs in DIR",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--data-dir: the folder name is empty");
         o.dataDir = v;
         return std::string();
       }},
      {"--seed", "N", "seed of the random source",
       [](Options& o, const std::string& v) {
         unsigned long long n = 0;
         if (!ParseNumber(v, n)) return "--seed: '" + v + "' is not a whole number of at least 0";
         o.seed = n;
         return std::string();
       }},
      {"--screenshot", "FILE.png", "render offscreen and write the last frame to FILE.png",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--screenshot: the file name is empty");
         o.screenshot = v;
         return std::string();
       }},
      {"--size", "WxH", "screen size in pixels (default 1280x720)",
       [](Options& o, const std::string& v) {
         auto x = v.find('x');
         int w = 0, h = 0;
         if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
             w < 16 || h < 16 || w > 8192 || h > 8192)
           return "--size: '" + v + "' is not WIDTHxHEIGHT with each from 16 to 8192";
         o.width = w;
         o.height = h;
         return std::string();
       }},
      {"--safe-area", "T,B[,L,R]", "simulate a phone notch: pixels cut off the top, bottom (left, right)",
       [](Options& o, const std::string& v) {
         int inset[4] = {0, 0, 0, 0};
         int n = 0;
         bool good = true;
         for (size_t at = 0; good && at <= v.size(); ++n) {
           size_t comma = std::min(v.find(',', at), v.size());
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
         o.autoplay = true;
         if (v.empty()) return std::string();
         int n = 0;
         if (!ParseNumber(v, n) || n < 1) return "--autoplay: '" + v + "' is not a whole number of at least 1";
         o.autoplayLevels = n;
         return std::string();
       },
       true},
      {"--dump-state", "FILE", "write the game's state as JSON to FILE at exit",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--dump-state: the file name is empty");
         o.dumpState = v;
         return std::string();
       }},
      {"--timings", nullptr, "print the time from start to the first rendered frame, by phase",
       [](Options& o, const std::string&) { o.timings = true; return std::string(); }},
      {"--decode-save", "FILE", "print the JSON inside a save file and exit",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--decode-save: the file name is empty");
         o.decodeSave = v;
         return std::string();
       }},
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
    for (size_t i = left.size(); i < 26; ++i) out << ' ';
    out << ' ' << f.help << '\n';
  }
  return out.str();
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::string value;
    bool inlineValue = false;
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
    if (flag->optionalArg && !inlineValue) {
      int n = 0;
      if (i + 1 < args.size() && ParseNumber(args[i + 1], n)) value = args[++i];
    } else if (flag->arg && !inlineValue) {
      if (i + 1 >= args.size()) {
        r.error = name + ": needs a value " + flag->arg;
        return r;
      }
      value = args[++i];
    } else if (!flag->arg && inlineValue) {
      r.error = name + ": takes no value";
      return r;
    }
    r.error = flag->apply(r.options, value);
    if (!r.error.empty()) return r;
  }
  // Checked once the screen size is known, whatever the order of the flags.
  if (const auto& s = r.options.safeArea;
      s && (s->top + s->bottom >= r.options.height || s->left + s->right >= r.options.width))
    r.error = "--safe-area: the insets leave nothing of the " + std::to_string(r.options.width) + "x" +
              std::to_string(r.options.height) + " screen";
  return r;
}

}  // namespace app
