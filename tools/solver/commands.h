#pragma once
// The two commands of unpark-levels, callable from tests and benchmarks.
#include <ostream>
#include <string>
#include <vector>

#include "tools/solver/level_score.h"
#include "tools/solver/level_solver.h"
#include "tools/solver/position_search.h"

namespace tools {

// The game's assets: $UNPARK_ASSETS_DIR, else <program>/../share/games/unpark/assets when it
// holds a level database, else the source tree's folder this program was built from.
std::string DefaultAssetsDir();

struct LevelReport {
  std::string name;      // "Level_7"
  std::string path;      // "Levels/Level_7", as the database lists it
  bool loaded = false;   // fields, kinds and board rules all good
  std::vector<std::string> faults;  // "file: field: reason"
  solver::LevelLayout layout;
  solver::Puzzle puzzle;
  solver::Analysis analysis;      // the wave rule's figures
  solver::SearchResult search;    // the exact search's verdict and shortest win
  solver::LevelScore score;       // how hard its shortest win plays
};

// Exit codes of `check`: every level good and solvable; a level broken or not solvable
// (or the folder unreadable); none of those, but a level the search left undecided.
inline constexpr int kCheckAllSolvable = 0, kCheckFaults = 1, kCheckUndecided = 3;

// The guided levels of "TutorialDatabase.json" in `dir`: every step names a car of its
// level once, in a direction along the car's axis in which, after the steps before it,
// the car's way is clear. One fault per bad step; none when the file is absent.
std::vector<std::string> CheckTutorials(const std::string& dir, const std::vector<LevelReport>& levels);

// Every level of `dir`: an assets folder with LevelDatabase.json (its levels, in order),
// or a folder of level files read with the kinds of the game's own database.
// `kinds`, when given, receives the footprints the levels were read with.
std::vector<LevelReport> CheckLevels(const std::string& dir, std::string& error,
                                     const solver::SearchLimits& limits = {}, solver::Kinds* kinds = nullptr);
// One line per level and "N levels, N solvable"; one of the exit codes above.
int RunCheck(const std::string& dir, std::ostream& out, const solver::SearchLimits& limits = {});
// `check [DIR] [--max-states N]`; 2 for bad options.
int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// The shipped curve's rules: every pedestrian level has a car whose way out must cross
// the walk (else the walker is scenery), past the first levels no score falls more than
// kCurveMaxFall below the level before it (a breather eases off, it does not reset), and
// no level brings in two new obstacle kinds at once. One line per broken rule, naming the level.
inline constexpr int kCurveSteadyAfter = 10;
inline constexpr double kCurveMaxFall = 0.2;
std::vector<std::string> CurveFaults(const std::vector<LevelReport>& levels);
// `stats [DIR] [--check]`: the scores of the set summed up (range, mean, falls from one level to the
// next, levels by obstacle kind and with a pedestrian crossing); the check's exit codes,
// and with --check a fault for each broken curve rule.
int RunStatsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// `render LEVEL [DIR] --out FILE.svg`: LEVEL is a number of the set or a level file.
int RunRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// `sheet [DIR] --out FILE.svg`: every level of the set with its number and score, and the curve.
int RunSheetCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// Parses the generate options and writes the level; 0 on success.
int RunGenerate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
std::string ReportLine(const LevelReport& r);

}  // namespace tools
