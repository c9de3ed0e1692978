// The commands that look at a whole set of levels: stats, render and sheet.
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <cmath>
#include <iomanip>
#include <set>
#include <sstream>

#include "engine/core/log.h"
#include "tools/solver/commands.h"
#include "tools/solver/level_picture.h"

using engine::Debug;
namespace fs = std::filesystem;

namespace tools {
namespace {
// What a command line boils down to. After a successful parse dir is the given folder or the
// default, and out is non-empty for the commands that write a file.
struct SetOptions {
  std::string dir;
  std::string out;
  std::string level;  // render only
};

// [DIR] [--out FILE] and, for render, LEVEL first; 2 with a message on a bad line.
int ParseSetOptions(const std::string& command, const std::vector<std::string>& args, bool wantsLevel, bool wantsOut,
                    SetOptions& o, std::ostream& err) {
  std::vector<std::string> plain;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (wantsOut && args[i] == "--out") {
      // The comma operator binds loosest, so the message is printed first and the function then
      // returns 2. The same form is used for the other errors here.
      if (i + 1 >= args.size()) return err << "unpark-levels: --out wants a file name\n", 2;
      // Takes the next argument whatever it looks like, so a file name may begin with a dash.
      o.out = args[++i];
    } else if (!args[i].empty() && args[i][0] == '-') {
      // Also catches --out for a command that writes no file, such as stats.
      return err << "unpark-levels: " << command << ": unknown option \"" << args[i] << "\"\n", 2;
    } else {
      plain.push_back(args[i]);
    }
  }
  if (wantsLevel) {
    if (plain.empty()) return err << "unpark-levels: render wants a level: its number, its name or its file\n", 2;
    o.level = plain.front();
    // The level is taken out before folders are counted: "render 12 levels" leaves just "levels"
    // as the folder.
    plain.erase(plain.begin());
  }
  if (plain.size() > 1) return err << "unpark-levels: " << command << " takes one folder, got \"" << plain[1] << "\"\n", 2;
  // An explicit empty name after --out ends up here as well.
  if (wantsOut && o.out.empty()) return err << "unpark-levels: " << command << " needs --out FILE.svg\n", 2;
  o.dir = plain.empty() ? DefaultAssetsDir() : plain.front();
  return 0;
}

// A failed open makes the write fail too, so one test covers both. The flush brings out errors,
// such as a full disk, that buffering would hide until after success was reported.
int WriteFile(const std::string& file, const std::string& text, std::ostream& err) {
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  if (!(f << text) || !f.flush()) return err << "unpark-levels: " << file << ": cannot be written\n", 1;
  return 0;
}

// The levels of `dir`, or 1 with the folder's fault printed.
int LoadSet(const std::string& dir, std::vector<LevelReport>& levels, solver::Kinds& kinds, std::ostream& err) {
  // Not undone here, so the setting outlasts the load.
  Debug::SetStderrEnabled(false);
  std::string error;
  levels = CheckLevels(dir, error, {}, &kinds);
  // Only a fault of the folder or an empty set stops the command. A single broken level stays in
  // the list with loaded false, so callers must test that before using its layout.
  if (!error.empty()) return err << "unpark-levels: " << error << "\n", 1;
  if (levels.empty()) return err << "unpark-levels: " << dir << ": no levels\n", 1;
  return 0;
}

bool Crosses(const LevelReport& r) { return r.score.crossings > 0; }
// A walker is recognised by having way points in the layout.
bool HasWalker(const LevelReport& r) { return !r.layout.wayPoints.empty(); }
}  // namespace

// Checks the levels in playing order, numbering them from 1 by place in the list. A level can add
// several faults, and the caller decides what they mean for the exit code.
std::vector<std::string> CurveFaults(const std::vector<LevelReport>& levels) {
  std::vector<std::string> faults;
  std::set<int> seenKinds;
  const LevelReport* previous = nullptr;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const LevelReport& r = levels[i];
    const int n = static_cast<int>(i) + 1;
    if (!r.loaded || !r.search.Solvable()) {
      // The next level is then not compared across the gap. The skipped level's obstacle kinds are
      // not recorded either, so they still count as new later.
      previous = nullptr;
      continue;
    }
    std::ostringstream line;
    line << std::fixed << std::setprecision(1);
    // Stores the finished text and empties the stream for the next fault; the number format set
    // above survives.
    auto fault = [&] {
      faults.push_back(line.str());
      line.str("");
    };
    const std::string at = "level " + std::to_string(n) + " (" + r.name + "): ";
    if (HasWalker(r) && !Crosses(r)) {
      line << at << "the pedestrian walks but no car's way out crosses its path";
      fault();
    }
    // The fall is relative to the level before, and a score exactly on the bound passes. Levels up
    // to number kCurveSteadyAfter are exempt.
    if (previous && n > kCurveSteadyAfter && r.score.score < previous->score.score * (1.0 - kCurveMaxFall)) {
      // Rounded because a product such as 0.29 * 100 lands just below 29 and would be cut to 28.
      line << at << "score " << r.score.score << " falls more than " << std::lround(kCurveMaxFall * 100)
           << " % below level " << n - 1 << "'s " << previous->score.score;
      fault();
    }
    // A set, so three obstacles of one new kind count once. The first level gets no exemption: it
    // too may bring in just one kind.
    std::set<int> fresh;
    for (const solver::Record& ob : r.layout.obstacles)
      if (!seenKinds.count(ob.kind)) fresh.insert(ob.kind);
    if (fresh.size() > 1) {
      line << at << "brings in " << fresh.size() << " new obstacle kinds at once (";
      for (int k : fresh) line << (k == *fresh.begin() ? "" : ", ") << solver::ObstacleKindName(k);
      line << ")";
      fault();
    }
    // Recorded even after a fault, so the same kinds are not reported again at the next level.
    seenKinds.insert(fresh.begin(), fresh.end());
    previous = &r;
  }
  return faults;
}

int RunStatsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  SetOptions o;
  std::vector<std::string> rest;
  bool checkCurve = false;
  // Filters out --check, which ParseSetOptions would reject as unknown. The comma with false gives
  // both branches of the conditional type bool.
  for (const std::string& a : args) (a == "--check" ? checkCurve = true : (rest.push_back(a), false));
  if (int code = ParseSetOptions("stats", rest, false, false, o, err)) return code;
  std::vector<LevelReport> levels;
  solver::Kinds kinds;
  if (int code = LoadSet(o.dir, levels, kinds, err)) return code;

  int solved = 0, walkers = 0, crossing = 0, bumpLevels = 0;
  // low starts above any expected score so the first one replaces it; it is printed only when a
  // level was solved.
  double low = 1e9, high = 0, sum = 0, worstFall = 0;
  int worstFallAt = 0;
  // Indexed by kind 0 to 9, holding level numbers from 1, so 0 means not met yet.
  std::vector<int> firstSeen(10, 0);
  const LevelReport* previous = nullptr;
  std::vector<int> uncrossed;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const LevelReport& r = levels[i];
    if (!r.loaded || !r.search.Solvable()) {
      previous = nullptr;
      continue;
    }
    ++solved;
    const double s = r.score.score;
    low = std::min(low, s), high = std::max(high, s), sum += s;
    // Measured in points, not as a share as in CurveFaults: 50 to 40 beats 20 to 12. Of equal
    // falls the earliest is kept.
    if (previous && previous->score.score - s > worstFall) {
      worstFall = previous->score.score - s;
      worstFallAt = static_cast<int>(i) + 1;
    }
    previous = &r;
    if (HasWalker(r)) {
      ++walkers;
      if (Crosses(r)) ++crossing;
      else uncrossed.push_back(static_cast<int>(i) + 1);
    }
    if (r.search.bumps > 0) ++bumpLevels;
    for (const solver::Record& ob : r.layout.obstacles)
      if (ob.kind >= 0 && ob.kind < 10 && firstSeen[static_cast<std::size_t>(ob.kind)] == 0)
        firstSeen[static_cast<std::size_t>(ob.kind)] = static_cast<int>(i) + 1;
  }
  out << std::fixed << std::setprecision(1);
  out << levels.size() << " levels, " << solved << " solvable\n";
  // Also keeps the mean from dividing by zero.
  if (solved > 0) {
    out << "score: " << low << " .. " << high << ", mean " << sum / solved << "\n";
    out << "largest fall: " << worstFall;
    if (worstFall > 0) out << " (into level " << worstFallAt << ")";
    out << "\n";
  }
  out << "planned bumps: " << bumpLevels << " levels\n";
  out << "pedestrian: " << walkers << " levels, " << crossing << " with a car that must cross its path";
  if (!uncrossed.empty()) {
    out << "; none crosses on level";
    for (int n : uncrossed) out << " " << n;
  }
  out << "\nfirst level of each obstacle kind:";
  for (std::size_t k = 0; k < firstSeen.size(); ++k)
    if (firstSeen[k] > 0) out << " " << solver::ObstacleKindName(static_cast<int>(k)) << " " << firstSeen[k];
  out << "\n";
  const bool broken = std::any_of(levels.begin(), levels.end(), [](const LevelReport& r) { return !r.loaded; });
  const bool lost = std::any_of(levels.begin(), levels.end(), [](const LevelReport& r) {
    return r.loaded && r.search.verdict == solver::Verdict::Lost;
  });
  // The summary is already printed by now. Broken or lost levels decide the exit code before the
  // curve is looked at.
  if (broken || lost) return kCheckFaults;
  if (checkCurve) {
    const std::vector<std::string> faults = CurveFaults(levels);
    for (const std::string& f : faults) err << "unpark-levels: " << f << "\n";
    if (!faults.empty()) return kCheckFaults;
  }
  // What remains unsolved here loaded and is not Lost, so it can only be undecided.
  return solved == static_cast<int>(levels.size()) ? kCheckAllSolvable : kCheckUndecided;
}

int RunRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  SetOptions o;
  if (int code = ParseSetOptions("render", args, true, true, o, err)) return code;
  // A level file is drawn from its own folder of levels.
  std::string name = o.level;
  std::error_code ec;
  // An existing file wins over a number or name and replaces any folder given. The error_code
  // overload reports trouble as false instead of throwing.
  if (fs::is_regular_file(o.level, ec)) {
    // Made absolute first, since a bare "a.json" has an empty parent path.
    o.dir = fs::absolute(o.level).parent_path().string();
    name = fs::path(o.level).stem().string();
  }
  std::vector<LevelReport> levels;
  solver::Kinds kinds;
  if (int code = LoadSet(o.dir, levels, kinds, err)) return code;
  long long number = 0;
  const char* end = name.data() + name.size();
  const auto [p, perr] = std::from_chars(name.data(), end, number);
  const LevelReport* pick = nullptr;
  // The whole text must be a number: "12" picks the twelfth level, while "12b" or a number too big
  // for long long is looked up as a name.
  if (perr == std::errc() && p == end) {
    if (number >= 1 && number <= static_cast<long long>(levels.size())) pick = &levels[static_cast<std::size_t>(number - 1)];
  } else {
    for (const LevelReport& r : levels)
      if (r.name == name) pick = &r;
  }
  // Covers an unknown name as well as 0 or a number past the last level.
  if (!pick) return err << "unpark-levels: render: no level \"" << o.level << "\" in " << o.dir << "\n", 2;
  // Must come before the layout is read for the title and the drawing.
  if (!pick->loaded) return err << "unpark-levels: " << ReportLine(*pick) << "\n", 1;
  std::ostringstream title;
  title << pick->name << " (" << pick->layout.size.x << "x" << pick->layout.size.y << ")";
  if (pick->search.Solvable()) title << ", score " << std::fixed << std::setprecision(1) << pick->score.score;
  if (int code = WriteFile(o.out, solver::LevelSvg(pick->layout, kinds, title.str()), err)) return code;
  out << o.out << ": " << ReportLine(*pick) << "\n";
  return 0;
}

int RunSheetCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  SetOptions o;
  if (int code = ParseSetOptions("sheet", args, false, true, o, err)) return code;
  std::vector<LevelReport> levels;
  solver::Kinds kinds;
  if (int code = LoadSet(o.dir, levels, kinds, err)) return code;
  std::vector<solver::SheetEntry> entries;
  entries.reserve(levels.size());
  // Broken levels are passed on with their flag, so the numbers on the sheet stay the places in
  // the set.
  for (std::size_t i = 0; i < levels.size(); ++i)
    entries.push_back({static_cast<int>(i) + 1, levels[i].loaded, levels[i].layout, levels[i].score.score});
  if (int code = WriteFile(o.out, solver::SheetSvg(entries, kinds), err)) return code;
  out << o.out << ": " << levels.size() << " levels\n";
  return 0;
}

}  // namespace tools
