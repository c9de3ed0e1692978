/*
 * Carries the check and generate commands from argument parsing through to exit code. A check
 * loads the footprint kinds once, turns each level file into a LevelReport (parse, board rules,
 * wave analysis, exact search, score), prints the reports and then replays the guided levels on
 * the puzzles held in them. Generate checks its options, hands them to the solver library and
 * prints the result with the same report line. Faults gather as text in the reports, so one bad
 * level does not end the run, while a missing folder or database does.
 */
#include "tools/solver/commands.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <memory>
#include <sstream>

#include "data/level.h"
#include "data/level_database.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "tools/solver/level_check.h"
#include "tools/solver/level_generator.h"

#ifndef UNPARK_ASSETS_DIR
// Used only when the build defines no folder. It is a relative path, so it then depends on the
// directory the program is started from.
#define UNPARK_ASSETS_DIR "assets"
#endif

using engine::Debug;
using engine::Resources;
using engine::Str;
namespace fs = std::filesystem;

namespace tools {
namespace {
// Collects the asset faults the loaders log while a level is read.
class FaultCapture {
 public:
  // The listener keeps a reference to the list, so the list must outlive the capture. The
  // destructor takes the listener off again, and copying is deleted because two owners of one id
  // would both remove it.
  explicit FaultCapture(std::vector<std::string>& into) {
    id_ = Debug::AddListener([&into](engine::LogType type, const std::string& line) {
      if (type == engine::LogType::Error || type == engine::LogType::Warning) into.push_back(line);
    });
  }
  ~FaultCapture() { Debug::RemoveListener(id_); }
  FaultCapture(const FaultCapture&) = delete;
  FaultCapture& operator=(const FaultCapture&) = delete;

 private:
  int id_ = -1;
};

// Parsing runs with exceptions turned off: bad JSON comes back as a discarded value and becomes an
// error text. The error is written only on failure, so callers can pass a string they already
// hold.
std::optional<nlohmann::json> ReadJson(const fs::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = Str(file.string(), ": cannot be read");
    return std::nullopt;
  }
  auto j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded()) {
    error = Str(file.string(), ": (top level): not valid JSON");
    return std::nullopt;
  }
  return j;
}

// The kinds and tables of a database file, without its levels.
std::unique_ptr<LevelDatabase> LoadKinds(const fs::path& dbFile, std::vector<std::string>& faults) {
  std::string error;
  auto j = ReadJson(dbFile, error);
  if (!j) {
    faults.push_back(error);
    return nullptr;
  }
  // Emptying the list in the parsed copy keeps the levels out of what the database loader sees. A
  // root that is not an object goes on unchanged, since indexing an array or a number by key would
  // throw.
  if (j->is_object()) (*j)["levels"] = nlohmann::json::array();
  FaultCapture capture(faults);
  return LevelDatabase::FromJson(*j, dbFile.filename().string());
}

// Runs the stages in order and stops at the first that fails, so loaded turns true only once
// fields, kinds and board rules have all passed. Puzzle, analysis, search and score hold results
// only in that case. Warnings count as faults too: a level the loader accepts with a warning is
// still reported as broken.
LevelReport CheckOne(const std::string& name, const std::string& fileName, const std::optional<nlohmann::json>& json,
                     const LevelDatabase& db, const solver::Kinds& kinds, solver::PositionSearch& search,
                     const solver::SearchLimits& limits) {
  LevelReport r;
  r.name = name;
  if (!json) return r;
  std::unique_ptr<Level> level;
  {
    // The inner block ends the capture as soon as the level is read, so only what is logged during
    // loading lands in this report.
    FaultCapture capture(r.faults);
    level = Level::FromJson(*json, fileName, db);
  }
  if (!level) {
    if (r.faults.empty()) r.faults.push_back(Str(fileName, ": (top level): rejected"));
    return r;
  }
  r.layout = solver::LayoutOf(*level, db);
  const solver::LevelLayout& layout = r.layout;
  for (const solver::Fault& f : solver::CheckBoard(layout, kinds)) r.faults.push_back(Str(fileName, ": ", f.field, ": ", f.what));
  if (!r.faults.empty()) return r;
  r.loaded = true;
  r.puzzle = solver::Puzzle::Of(layout, kinds);
  r.analysis = solver::Solve(r.puzzle);
  r.search = search.Solve(r.puzzle, limits);
  // Has to follow the exact search, because the bump count that goes into the difficulty comes
  // from there and not from the wave analysis.
  r.analysis.difficulty = solver::Difficulty(r.analysis.cars, r.analysis.freeAtStart, r.analysis.depth, r.search.bumps);
  r.score = solver::ScoreLevel(layout, kinds, r.puzzle, r.search);
  return r;
}

// The whole text must be a number: "12x" stops at the x, short of the end, and is refused, as are
// empty text and values too big for the type. A minus sign is accepted, so callers set the lower
// limit themselves.
bool ParseInt(const std::string& text, long long& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

// Splits at the first x, so "6x8" gives 6 and 8, while "6x8x2" fails because "8x2" is not a whole
// number. The board limits are not tested here; RunGenerate does that.
bool ParseSize(const std::string& text, Vector2Int& out) {
  const auto x = text.find('x');
  long long w = 0, h = 0;
  if (x == std::string::npos || !ParseInt(text.substr(0, x), w) || !ParseInt(text.substr(x + 1), h)) return false;
  out = {static_cast<int>(w), static_cast<int>(h)};
  return true;
}
}  // namespace

std::string DefaultAssetsDir() {
  // As the game looks for them: $UNPARK_ASSETS_DIR, the installed folder beside the
  // program, the source tree it was built from.
  if (const char* env = std::getenv("UNPARK_ASSETS_DIR"); env && *env) return env;
  // With an error code the lookup does not throw where /proc is missing; the search just moves on
  // to the built-in folder. An installed folder counts only if it holds the level database.
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path installed = (exe.parent_path() / UNPARK_INSTALLED_ASSETS).lexically_normal();
    if (fs::exists(installed / "LevelDatabase.json", ec)) return installed.string();
  }
  return UNPARK_ASSETS_DIR;
}

// Fills error and returns no reports when the folder or its database cannot be used; trouble with
// a single level goes into that level's own faults instead. The kinds are handed out only after
// the database has loaded, so on those early returns the caller's object stays as it was.
std::vector<LevelReport> CheckLevels(const std::string& dir, std::string& error, const solver::SearchLimits& limits,
                                     solver::Kinds* kindsOut) {
  std::vector<LevelReport> reports;
  const fs::path root(dir);
  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    error = Str(dir, ": not a folder");
    return reports;
  }
  const bool assetsFolder = fs::exists(root / "LevelDatabase.json");
  std::vector<std::string> dbFaults;
  auto db = LoadKinds(assetsFolder ? root / "LevelDatabase.json" : fs::path(DefaultAssetsDir()) / "LevelDatabase.json",
                      dbFaults);
  if (!db) {
    error = dbFaults.empty() ? "LevelDatabase.json: rejected" : dbFaults.front();
    return reports;
  }
  const solver::Kinds kinds = solver::Kinds::Of(*db);
  if (kindsOut) *kindsOut = kinds;

  // The level files in the order the game numbers them.
  std::vector<std::pair<std::string, fs::path>> files;  // name, file
  if (assetsFolder) {
    // The file is read a second time because LoadKinds dropped the list of levels from its own
    // copy.
    auto j = ReadJson(root / "LevelDatabase.json", error);
    if (!j) return reports;
    const auto& levels = (*j)["levels"];
    for (const auto& entry : levels) {
      const std::string path = entry.get<std::string>();
      files.push_back({path, root / (path + ".json")});
    }
  } else {
    for (const auto& e : fs::directory_iterator(root, ec))
      if (e.path().extension() == ".json") files.push_back({e.path().stem().string(), e.path()});
    // Level_2 before Level_10.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
      // Shorter names come first and equal lengths compare as text: Level_2 has 7 characters and
      // Level_10 has 8, so 2 precedes 10. This matches number order only while the names share a
      // prefix and have no leading zeros.
      return a.first.size() != b.first.size() ? a.first.size() < b.first.size() : a.first < b.first;
    });
  }
  solver::PositionSearch search;
  for (const auto& [name, file] : files) {
    std::string readError;
    const auto json = ReadJson(file, readError);
    const std::string fileName = assetsFolder ? fs::relative(file, root, ec).string() : file.filename().string();
    // For "Levels/Level_7" the slash is at 6, so the name starts at 7 and reads "Level_7". Without
    // a slash the search gives npos, and adding 1 wraps to 0, which keeps the whole name.
    LevelReport r = CheckOne(name.substr(name.find_last_of('/') + 1), fileName, json, *db, kinds, search, limits);
    // CheckTutorials finds its levels by this path, which is filled only for an assets folder.
    r.path = assetsFolder ? name : "";
    // CheckOne sees only that there is no JSON and returns a bare report, so the reason for the
    // failed read is added here.
    if (!json) r.faults.push_back(readError);
    reports.push_back(std::move(r));
  }
  return reports;
}

std::string ReportLine(const LevelReport& r) {
  std::ostringstream line;
  line << r.name << ": ";
  if (!r.loaded) {
    line << "broken: " << (r.faults.empty() ? "unreadable" : r.faults.front());
    return line.str();
  }
  const solver::SearchResult& s = r.search;
  switch (s.verdict) {
    case solver::Verdict::Solvable:
      line << "solvable in " << s.swipes << " swipes with " << s.bumps << " planned bump" << (s.bumps == 1 ? "" : "s");
      if (!s.shortest) line << " (not proven the fewest within --max-states)";
      break;
    case solver::Verdict::Lost:
      line << "NOT SOLVABLE, no line of play empties the board (" << s.states << " positions searched)";
      break;
    case solver::Verdict::Undecided:
      line << "UNDECIDED after " << s.states << " states (raise --max-states)";
      break;
  }
  const solver::Analysis& a = r.analysis;
  line << ": " << a.cars << " cars, " << a.freeAtStart << " free at start, depth " << a.depth << ", branching "
       << std::fixed << std::setprecision(1) << a.branching << ", difficulty " << a.difficulty;
  // Covers lost and undecided levels alike. The indices listed are the cars the wave rule leaves
  // stuck, which can help to find the knot.
  if (!s.Solvable()) {
    line << "; " << a.stuck.size() << " stuck by the wave rule (movableObjects";
    for (int i : a.stuck) line << " [" << i << "]";
    line << ")";
  } else if (!r.score.freedPerWave.empty()) {
    // A report without a score, such as the one RunGenerate builds, has no waves and skips this
    // part.
    const solver::LevelScore& sc = r.score;
    line << "; score " << std::setprecision(1) << sc.score << " (" << sc.Waves() << " wave" << (sc.Waves() == 1 ? "" : "s")
         << " freeing ";
    for (std::size_t i = 0; i < sc.freedPerWave.size(); ++i) line << (i ? "/" : "") << sc.freedPerWave[i];
    line << ", last blocked by " << sc.lastBlockers << ", " << sc.crossings << " across the pedestrian's path, " << sc.gates << " through gates, " << sc.bumps << " bump" << (sc.bumps == 1 ? "" : "s") << ")";
  }
  return line.str();
}

// Plays each guided level on a fresh grid, taking every car off once its step has been accepted,
// so a later step is judged against the board its player would see. An empty result means no fault
// was found, or that there is no tutorial file.
std::vector<std::string> CheckTutorials(const std::string& dir, const std::vector<LevelReport>& levels) {
  std::vector<std::string> faults;
  const fs::path file = fs::path(dir) / "TutorialDatabase.json";
  if (!fs::exists(file)) return faults;
  std::string error;
  auto j = ReadJson(file, error);
  if (!j) return {error};
  const std::string f = "TutorialDatabase.json";
  // Indexing an object by a missing key adds a null, so this one test catches both an absent list
  // and one of the wrong type. The object test must come first, as indexing an array by key would
  // throw.
  if (!j->is_object() || !(*j)["tutorials"].is_array()) return {f + ": tutorials: missing or not a list"};
  // Screen directions Left, Top, Right, Down as board steps (row 0 is at the top).
  const Vector2Int steps[4] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
  for (std::size_t t = 0; t < (*j)["tutorials"].size(); ++t) {
    const auto& tut = (*j)["tutorials"][t];
    const std::string at = Str(f, ": tutorials[", t, "]");
    const std::string levelPath = tut.value("level", std::string());
    auto it = std::find_if(levels.begin(), levels.end(), [&](const LevelReport& r) { return r.path == levelPath; });
    if (it == levels.end() || !it->loaded) {
      faults.push_back(Str(at, ".level: \"", levelPath, "\" is not a good level of the database"));
      continue;
    }
    if (!tut.contains("steps") || !tut["steps"].is_array()) {
      faults.push_back(at + ".steps: missing or not a list");
      continue;
    }
    const auto& list = tut["steps"];
    if (list.size() != it->layout.cars.size())
      faults.push_back(Str(at, ".steps: ", list.size(), " steps for ", it->layout.cars.size(), " cars; one step per car"));
    const solver::Puzzle& puzzle = it->puzzle;
    solver::Grid grid = puzzle.MakeGrid();
    std::vector<bool> sent(puzzle.cars.size(), false);
    for (std::size_t s = 0; s < list.size(); ++s) {
      const std::string stepAt = Str(at, ".steps[", s, "]");
      // A missing field reads as -1, which the range tests below refuse. The bounds are tested
      // before the id is used as an index into sent.
      const int car = list[s].value("carId", -1), dir = list[s].value("direction", -1);
      if (car < 0 || car >= static_cast<int>(puzzle.cars.size()) || sent[static_cast<std::size_t>(car)]) {
        // The replay of this level ends at its first bad step: the board would no longer match the
        // later steps, and they would yield faults that only follow from this one.
        faults.push_back(Str(stepAt, ".carId: ", car, " is not a car of the level still on the board"));
        break;
      }
      if (dir < 0 || dir > 3) {
        faults.push_back(Str(stepAt, ".direction: ", dir, " is not one of 0 Left, 1 Top, 2 Right, 3 Down"));
        break;
      }
      const solver::Piece& piece = puzzle.cars[static_cast<std::size_t>(car)];
      const Vector2Int step = steps[dir];
      // A car along x needs a step that changes x: direction 1 is {0, -1}, so it suits only cars
      // standing along y. On a mismatch WayClear is not asked at all.
      const bool alongAxis = piece.alongX == (step.x != 0);
      if (!alongAxis || !solver::WayClear(grid, piece, car, step)) {
        faults.push_back(Str(stepAt, ": car ", car, " cannot leave that way ",
                             alongAxis ? "(its way is blocked)" : "(it drives along the other axis)"));
        break;
      }
      sent[static_cast<std::size_t>(car)] = true;
      // Frees the cells of the car that left, which is what opens the way for the cars that were
      // waiting behind it.
      grid.Fill(piece.cells, solver::Grid::kFree);
    }
  }
  return faults;
}

int RunCheck(const std::string& dir, std::ostream& out, const solver::SearchLimits& limits) {
  Debug::SetStderrEnabled(false);  // faults are reported on the level's own line
  std::string error;
  const auto reports = CheckLevels(dir, error, limits);
  if (!error.empty()) {
    out << "unpark-levels: " << error << "\n0 levels, 0 solvable\n";
    return kCheckFaults;
  }
  int solvable = 0, lost = 0, undecided = 0, broken = 0;
  for (const LevelReport& r : reports) {
    out << ReportLine(r) << "\n";
    // Starts at 1 because ReportLine has already printed the first fault on the level's own line.
    for (std::size_t i = 1; i < r.faults.size(); ++i) out << "  " << r.faults[i] << "\n";
    if (!r.loaded) ++broken;
    else if (r.search.verdict == solver::Verdict::Solvable) ++solvable;
    else if (r.search.verdict == solver::Verdict::Lost) ++lost;
    else ++undecided;
  }
  const auto tutorialFaults = CheckTutorials(dir, reports);
  for (const std::string& f : tutorialFaults) out << "tutorial: " << f << "\n";
  out << reports.size() << " levels, " << solvable << " solvable";
  if (lost > 0) out << ", " << lost << " not solvable";
  if (undecided > 0) out << ", " << undecided << " undecided";
  if (broken > 0) out << ", " << broken << " broken";
  out << "\n";
  // Faults outrank undecided levels: one broken and one undecided level give kCheckFaults. A
  // folder without any level counts as a fault too, so an empty set cannot pass.
  if (reports.empty() || lost > 0 || broken > 0 || !tutorialFaults.empty()) return kCheckFaults;
  return undecided > 0 ? kCheckUndecided : kCheckAllSolvable;
}

int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string dir;
  solver::SearchLimits limits;
  for (std::size_t i = 0; i < args.size(); ++i) {
    long long n = 0;
    if (args[i] == "--max-states") {
      // The test for a following argument comes first, so the value is read only when there is
      // one. The comma in the return prints the message and then yields 2.
      if (i + 1 >= args.size() || !ParseInt(args[i + 1], n) || n < 1)
        return err << "unpark-levels: --max-states wants a whole number above 0\n", 2;
      limits.maxStates = static_cast<std::size_t>(n);
      ++i;
    } else if (dir.empty() && (args[i].empty() || args[i][0] != '-')) {
      dir = args[i];
    } else {
      return err << "unpark-levels: check takes one folder and --max-states N, got \"" << args[i] << "\"\n", 2;
    }
  }
  return RunCheck(dir.empty() ? DefaultAssetsDir() : dir, out, limits);
}

int RunGenerate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  solver::GenerateOptions o;
  std::string outFile;
  bool haveSize = false, haveCars = false, haveSeed = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves the loop's own index on, so the value is not taken for the next option. When nothing
    // follows, it returns false and leaves the target alone.
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) return false;
      v = args[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (a == "--pedestrian") {
      o.pedestrian = true;
    } else if (a == "--size") {
      if (!value(v) || !ParseSize(v, o.size)) return err << "unpark-levels: --size wants WxH, e.g. 6x8\n", 2;
      haveSize = true;
    } else if (a == "--max-states") {
      if (!value(v) || !ParseInt(v, n) || n < 1) return err << "unpark-levels: --max-states wants a whole number above 0\n", 2;
      o.maxStates = static_cast<std::size_t>(n);
    } else if (a == "--cars" || a == "--seed" || a == "--depth" || a == "--obstacles" || a == "--bumps") {
      // These options share one parser. Counts run from 0 to 1000, while the seed has no upper
      // limit but that of the number type.
      if (!value(v) || !ParseInt(v, n) || n < 0 || (a != "--seed" && n > 1000))
        return err << "unpark-levels: " << a << " wants a whole number" << (a == "--seed" ? "" : " up to 1000")
                   << ", got \"" << v << "\"\n",
               2;
      if (a == "--cars") o.cars = static_cast<int>(n), haveCars = true;
      if (a == "--seed") o.seed = static_cast<std::uint64_t>(n), haveSeed = true;
      if (a == "--depth") o.depth = static_cast<int>(n);
      if (a == "--obstacles") o.obstacles = static_cast<int>(n);
      if (a == "--bumps") o.bumps = static_cast<int>(n);
    } else if (a == "--out") {
      if (!value(outFile)) return err << "unpark-levels: --out wants a file name\n", 2;
    } else {
      return err << "unpark-levels: unknown option \"" << a << "\"\n", 2;
    }
  }
  if (!haveSize || !haveCars || !haveSeed) return err << "unpark-levels: generate needs --size, --cars and --seed\n", 2;
  // A level the loader would reject is no level: refuse the size before making anything.
  if (o.size.x < Level::kMinBoardSide || o.size.y < Level::kMinBoardSide || o.size.x > Level::kMaxBoardSide ||
      o.size.y > Level::kMaxBoardSide)
    return err << "unpark-levels: " << solver::SizeLimitsText(o.size) << "\n", 2;

  Debug::SetStderrEnabled(false);
  std::vector<std::string> faults;
  auto db = LoadKinds(fs::path(DefaultAssetsDir()) / "LevelDatabase.json", faults);
  if (!db) return err << "unpark-levels: " << (faults.empty() ? "LevelDatabase.json: rejected" : faults.front()) << "\n", 1;
  const solver::Generated g = solver::Generate(o, solver::Kinds::Of(*db));
  if (!g.error.empty()) return err << "unpark-levels: " << g.error << "\n", 1;

  const std::string text = solver::ToJson(g.layout).dump(2) + "\n";
  // The level goes to out and the summary line to err, so redirected output holds nothing but
  // JSON.
  if (outFile.empty()) {
    out << text;
  } else {
    std::ofstream f(outFile);
    if (!(f << text)) return err << "unpark-levels: " << outFile << ": cannot be written\n", 1;
  }
  LevelReport r;
  r.name = outFile.empty() ? "generated" : fs::path(outFile).stem().string();
  // Without this ReportLine would call the level broken, as the report is filled by hand and never
  // passes through CheckOne.
  r.loaded = true;
  r.analysis = g.analysis;
  r.search = g.search;
  err << ReportLine(r) << "\n";
  return 0;
}

}  // namespace tools
