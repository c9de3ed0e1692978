#pragma once
// The player's personal bests per level, kept in "<data folder>/records.json" apart from
// the progress record: the fastest win and the fewest bumps in a win. Written whole and
// atomically after each win; a file that cannot be read is kept aside as
// "records.json.corrupt-<UTC timestamp>" and the bests start over.
//
//   {"version": 1, "levels": {"2": {"bestSeconds": 12.5, "fewestBumps": 0}}}
//
// (level numbers from 1, as the player sees them.)
#include <map>
#include <optional>
#include <string>

struct LevelBest {
  double bestSeconds = 0;
  int fewestBumps = 0;
};

// A clean clear: won with no bump, no hint and no retry.
bool IsCleanClear(int bumps, int hints, int retries);

// What the level-complete page shows of the win just made.
struct WinFigures {
  int levelId = -1;  // 0-based; -1 when no win was recorded (a skipped level)
  double seconds = 0;
  int bumps = 0, hints = 0, retries = 0;
  std::optional<LevelBest> bestBefore;  // the bests before this win, when there were any
  bool Clean() const { return levelId >= 0 && IsCleanClear(bumps, hints, retries); }
};

class LevelRecords {
 public:
  static constexpr const char* kFileName = "records.json";

  // Reads the file of the data folder (once; again after Reset).
  static void Load();
  static void Reset();
  static std::string Path();
  static std::optional<LevelBest> Best(int levelId);
  // Records a win and writes the file; answers the figures with the bests before it.
  static WinFigures RecordWin(int levelId, double seconds, int bumps, int hints, int retries);
  // The last win recorded in this run (levelId -1 before any, or after a skipped level).
  static const WinFigures& LastWin() { return last_; }
  static void ForgetLastWin() { last_ = {}; }

 private:
  static void Save();
  static inline std::map<int, LevelBest> bests_;
  static inline bool loaded_ = false;
  static inline WinFigures last_;
};
