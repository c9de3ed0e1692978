#pragma once
// The figures of the level being played: when it started, the bumps, the hints taken and
// the retries since the level was first started. A win hands them to the personal bests
// (LevelRecords) for the level-complete page.
class LevelRun {
 public:
  // A level starts afresh (a new level, or the same one after a win or from the menu).
  static void Begin(int levelId);
  // The same level again (a replay or the defeat page's retry): the clock starts over,
  // the retry is counted.
  static void Retry();
  static void CountBump();
  static void CountHint();
  // The level won now: recorded with its figures. A skipped level records nothing.
  static void Win(int levelId, bool skipped);

  static int Bumps() { return bumps_; }
  static int Hints() { return hints_; }
  static int Retries() { return retries_; }
  static void Reset();

 private:
  static inline int levelId_ = -1;
  static inline double startTime_ = 0;
  static inline int bumps_ = 0, hints_ = 0, retries_ = 0;
  static inline bool playing_ = false;
};
