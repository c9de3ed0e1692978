/*
 * Runs the level tools from single layouts up to whole commands. Layouts are solved in waves,
 * checked for faults and generated, and a generated level is handed back to the solver and the
 * checker instead of being taken at its word. The command tests write JSON files into a temporary
 * folder, run check or generate on them, and read the exit code and the text streams. The tutorial
 * fixture extends that folder into a small assets tree, whose levels must load before the steps
 * are checked against them. The curve tests need no files: they build level reports by hand.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "test_kinds.h"
#include "tools/solver/commands.h"
#include "tools/solver/level_check.h"
#include "tools/solver/level_generator.h"
#include "tools/solver/level_solver.h"

using namespace solver;

namespace {
using toolstest::TestKinds;

Analysis SolveLayout(const LevelLayout& s) { return Solve(Puzzle::Of(s, TestKinds())); }

struct SolveCase {
  const char* name;
  LevelLayout layout;
  bool solvable;
  // Waves of leaving cars needed to empty the board; 0 in the row where no car can leave.
  int depth;
  // Cars that can leave before any other has gone, which is the size of the first wave.
  int freeAtStart;
};

class SolveTable : public ::testing::TestWithParam<SolveCase> {};

TEST_P(SolveTable, DecidesAndMeasures) {
  const SolveCase& c = GetParam();
  const Analysis a = SolveLayout(c.layout);
  EXPECT_EQ(a.solvable, c.solvable);
  EXPECT_EQ(a.depth, c.depth);
  EXPECT_EQ(a.freeAtStart, c.freeAtStart);
  // Each car has to end up either in the leaving order or among the stuck ones. A car dropped from
  // both, or listed in both, upsets the sum.
  EXPECT_EQ(a.order.size() + a.stuck.size(), c.layout.cars.size());
}

// ThreeDeep, traced: car 0 stands on (1,1) and (1,2) with a barrel below and car 1 above it in row
// 3. Car 1 has a barrel on its left and car 2 on its right at (3,3). Car 2 has a barrel below but
// an open way up. They leave in the order 2, 1, 0, so the depth is 3 with 1 car free at the start.
INSTANTIATE_TEST_SUITE_P(
    Boards, SolveTable,
    ::testing::Values(
        // A 1x2 car across row 2 with a barrel on each side can never leave.
        SolveCase{"WallsOnBothEnds", {{6, 4}, {{1, {0, 2}, 0}, {1, {5, 2}, 0}}, {{0, {3, 2}, 90}}, {}}, false, 0, 0},
        // A blocker in front, free itself: two waves.
        SolveCase{"ChainOfTwo", {{4, 5}, {{1, {1, 0}, 0}}, {{0, {1, 1}, 0}, {0, {2, 3}, 90}}, {}}, true, 2, 1},
        // Driving backwards counts as much as forwards.
        SolveCase{"BacksOut", {{3, 5}, {{1, {1, 0}, 0}}, {{0, {1, 2}, 0}}, {}}, true, 1, 1},
        // The gate opens and the pedestrian walks on, so neither blocks for good.
        SolveCase{"GateAndPedestrianPass",
                  {{6, 4}, {{6, {1, 2}, 90}, {9, {5, 2}, 0}}, {{0, {3, 2}, 90}}, {{5, 2}, {0, 2}}},
                  true,
                  1,
                  1},
        // Each car waits for the one across its only way out.
        SolveCase{"ThreeDeep",
                  {{4, 6},
                   {{1, {1, 0}, 0}, {1, {0, 3}, 0}, {1, {3, 0}, 0}},
                   {{0, {1, 1}, 0}, {0, {2, 3}, 90}, {0, {3, 2}, 0}},
                   {}},
                  true,
                  3,
                  1}),
    [](const auto& info) { return std::string(info.param.name); });

struct FaultCase {
  const char* name;
  LevelLayout layout;
  const char* field;  // the first fault's field
};

class BoardFaults : public ::testing::TestWithParam<FaultCase> {};

// Only the first fault is compared, so the order in which CheckBoard looks at things is part of
// what is tested. A layout here may have further faults.
TEST_P(BoardFaults, NameTheField) {
  const auto faults = CheckBoard(GetParam().layout, TestKinds());
  // Has to be an ASSERT: front() on an empty vector is undefined.
  ASSERT_FALSE(faults.empty());
  EXPECT_EQ(faults.front().field, GetParam().field) << faults.front().what;
}

// Cells count from 0, so x = 4 is already off a board 4 wide, as in WayPointOffTheBoard. In
// CarsOverlap the first car covers (0,0) and (0,1), the turned one (0,1) and (1,1), and the fault
// is put on the later car. The pedestrian rows break one rule each: standing on the first way
// point, facing angle 0, having a walk at all.
INSTANTIATE_TEST_SUITE_P(
    Levels, BoardFaults,
    ::testing::Values(
        FaultCase{"CarOffTheBoard", {{4, 4}, {}, {{1, {3, 3}, 90}, {2, {1, 0}, 180}}, {}}, "movableObjects[1].position"},
        FaultCase{"CarsOverlap", {{4, 4}, {}, {{0, {0, 0}, 0}, {0, {1, 1}, 90}}, {}}, "movableObjects[1].position"},
        FaultCase{"CarOnAnObstacle", {{4, 4}, {{3, {1, 1}, 0}}, {{0, {2, 2}, 0}}, {}}, "movableObjects[0].position"},
        FaultCase{"WayPointOffTheBoard", {{4, 4}, {{9, {0, 1}, 0}}, {{0, {3, 0}, 0}}, {{0, 1}, {4, 1}}}, "wayPoints[1]"},
        FaultCase{"NoPedestrianOnTheFirstWayPoint",
                  {{4, 4}, {{9, {0, 2}, 90}}, {{0, {3, 0}, 0}}, {{0, 1}, {3, 1}}},
                  "obstacles"},
        FaultCase{"WalkingPedestrianNotFacingUp",
                  {{4, 4}, {{9, {0, 1}, 90}}, {{0, {3, 2}, 0}}, {{0, 1}, {2, 1}}},
                  "obstacles[0].angle"},
        FaultCase{"PedestrianWithoutAWalk", {{4, 4}, {{9, {0, 2}, 90}}, {{0, {3, 0}, 0}}, {}}, "obstacles[0]"},
        FaultCase{"NoCars", {{4, 4}, {}, {}, {}}, "movableObjects"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoardFaults, AGoodLevelHasNone) {
  // The pedestrian stands on the first way point {5, 2} at angle 0, which meets the rules that the
  // faulty rows break.
  const LevelLayout s{{6, 4}, {{6, {1, 2}, 90}, {9, {5, 2}, 0}}, {{0, {3, 2}, 90}}, {{5, 2}, {0, 2}}};
  EXPECT_TRUE(CheckBoard(s, TestKinds()).empty());
}

struct GenerateCase {
  Vector2Int size;
  // Obstacles are counted without the pedestrian, which comes on top.
  int cars, obstacles;
  bool pedestrian;
};

class Generator : public ::testing::TestWithParam<GenerateCase> {};

TEST_P(Generator, MeetsTheTargetsSolvablyAndRepeatably) {
  const GenerateCase& c = GetParam();
  GenerateOptions o = toolstest::Options(c.size, c.cars, c.obstacles, c.pedestrian, 77);
  const Generated g = Generate(o, TestKinds());
  ASSERT_EQ(g.error, "");
  EXPECT_EQ(static_cast<int>(g.layout.cars.size()), c.cars);
  // The pedestrian is stored among the obstacles, so the 6 x 8 case with 2 obstacles expects 3
  // entries.
  EXPECT_EQ(static_cast<int>(g.layout.obstacles.size()), c.obstacles + (c.pedestrian ? 1 : 0));
  EXPECT_EQ(g.layout.wayPoints.empty(), !c.pedestrian);
  EXPECT_TRUE(CheckBoard(g.layout, TestKinds()).empty());
  // The solver's verdict on the written level, not the generator's own bookkeeping.
  const Analysis a = SolveLayout(g.layout);
  EXPECT_TRUE(a.solvable);
  EXPECT_EQ(a.depth, g.analysis.depth);
  // Comparing the JSON text covers the whole written level at once. A generator that drew on
  // anything besides its options, such as leftover random state, would fail here.
  EXPECT_EQ(ToJson(Generate(o, TestKinds()).layout), ToJson(g.layout));
  o.seed = 78;
  // A new seed must change the level, or the seed would not be reaching the generator's choices.
  EXPECT_NE(ToJson(Generate(o, TestKinds()).layout), ToJson(g.layout));
}

INSTANTIATE_TEST_SUITE_P(Sizes, Generator,
                         ::testing::Values(GenerateCase{{4, 4}, 3, 0, false}, GenerateCase{{6, 8}, 10, 2, true},
                                           GenerateCase{{15, 15}, 40, 6, true}));

TEST(Generator, AskingTooMuchIsAnErrorNotAHalfLevel) {
  GenerateOptions o;
  o.size = {3, 3};
  o.cars = 9;
  // Nine cells cannot hold nine cars of two or more cells each, so the request has to come back
  // with an error text.
  const Generated g = Generate(o, TestKinds());
  EXPECT_NE(g.error, "");
}

// A folder of level files checked with the shipped kinds: one line each, faults named.
class CheckFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folders. Tests
    // within one process share the name, so each starts by clearing it.
    dir_ = std::filesystem::temp_directory_path() / ("unpark-check-folder-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  // GoogleTest calls this after a failed ASSERT as well, so the folder does not outlive the test.
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // command reads it.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
  std::filesystem::path dir_;
};

TEST_F(CheckFolder, ReportsEachLevelAndFailsOnAnyBadOne) {
  Write("Level_1.json", R"({"size": [4, 4], "obstacles": [], "movableObjects": [{"movableObject": 0, "position": [1, 1], "angle": 0}]})");
  Write("Level_2.json", R"({"size": [6, 4], "obstacles": [{"obstacle": 1, "position": [0, 2], "angle": 0},
      {"obstacle": 1, "position": [5, 2], "angle": 0}],
      "movableObjects": [{"movableObject": 0, "position": [3, 2], "angle": 90}]})");
  // Written ahead of Level_3 on purpose for the order check below; its fault is an angle that is
  // no quarter turn.
  Write("Level_10.json", R"({"size": [4, 4], "obstacles": [], "movableObjects": [{"movableObject": 0, "position": [1, 1], "angle": 45}]})");
  Write("Level_3.json", R"({"size": [4, 4], "obstacles": [], "movableObjects": [{"movableObject": 2, "position": [0, 2], "angle": 0}]})");
  std::ostringstream out;
  EXPECT_EQ(tools::RunCheck(dir_.string(), out), 1);
  std::istringstream lines(out.str());
  std::string l1, l2, l3, l10, last;
  // The report goes by level number, not by file name as text, which would put Level_10 before
  // Level_2. The reads below rely on one line per level in the order 1, 2, 3, 10.
  std::getline(lines, l1);
  std::getline(lines, l2);
  std::getline(lines, l3);
  std::getline(lines, l10);
  std::getline(lines, last);
  // The whole line is compared, so any change of wording or number format in the report has to be
  // made here too.
  EXPECT_EQ(l1, "Level_1: solvable in 1 swipes with 0 planned bumps: 1 cars, 1 free at start, depth 1, branching 1.0, "
                "difficulty 0.5; score 3.5 (1 wave freeing 1, last blocked by 0, 0 across the pedestrian's path, 0 through "
                "gates, 0 bumps)");
  // Between the barrels at x 0 and x 5 the two-cell car can stand at x 1..2, 2..3 or 3..4. Those
  // are the 3 positions, and none of them lets it out.
  EXPECT_NE(l2.find("Level_2: NOT SOLVABLE, no line of play empties the board (3 positions searched): 1 cars"),
            std::string::npos)
      << l2;
  // The same line also gives the wave rule's own result, naming stuck cars by their index in the
  // file.
  EXPECT_NE(l2.find("; 1 stuck by the wave rule (movableObjects [0])"), std::string::npos) << l2;
  EXPECT_NE(l3.find("broken: Level_3.json: movableObjects[0].position:"), std::string::npos) << l3;
  EXPECT_NE(l10.find("broken: Level_10.json: movableObjects[0].angle:"), std::string::npos) << l10;
  EXPECT_EQ(last, "4 levels, 1 solvable, 1 not solvable, 2 broken");
}

// The 6 x 7 board that needs a planned bump, and the verdicts' exit codes.
TEST_F(CheckFolder, PlannedBumpsAndUndecidedBoardsHaveTheirOwnLinesAndExitCodes) {
  Write("Level_1.json", R"({"size": [6, 7],
      "obstacles": [{"obstacle": 0, "position": [0, 2], "angle": 0}, {"obstacle": 0, "position": [4, 1], "angle": 0},
                    {"obstacle": 0, "position": [5, 4], "angle": 0}, {"obstacle": 0, "position": [1, 6], "angle": 0}],
      "movableObjects": [{"movableObject": 0, "position": [2, 2], "angle": 90}, {"movableObject": 0, "position": [4, 2], "angle": 0},
                         {"movableObject": 1, "position": [4, 4], "angle": 90}, {"movableObject": 0, "position": [1, 4], "angle": 0}]})");
  std::ostringstream out;
  // No car is free at the start, so the wave rule alone gets nowhere. One bump and then 4 cars
  // leaving make the 5 swipes.
  EXPECT_EQ(tools::RunCheck(dir_.string(), out), tools::kCheckAllSolvable);
  EXPECT_NE(out.str().find("Level_1: solvable in 5 swipes with 1 planned bump: 4 cars, 0 free at start"),
            std::string::npos)
      << out.str();
  // Past the limit, a win found taking free cars first is still a win, said to be unproven.
  std::ostringstream limited, err;
  EXPECT_EQ(tools::RunCheckCommand({dir_.string(), "--max-states", "3"}, limited, err), tools::kCheckAllSolvable);
  EXPECT_NE(limited.str().find("Level_1: solvable in 5 swipes with 1 planned bump (not proven the fewest"),
            std::string::npos)
      << limited.str();
  // A lost board the limit stops before it is proven lost.
  Write("Level_2.json", R"({"size": [6, 4], "obstacles": [{"obstacle": 1, "position": [0, 2], "angle": 0},
      {"obstacle": 1, "position": [5, 2], "angle": 0}],
      "movableObjects": [{"movableObject": 0, "position": [3, 2], "angle": 90}]})");
  std::ostringstream undecided;
  // Proving Level_2 lost takes 3 positions, so a limit of 1 stops too early to say. Level_1 still
  // counts as solvable because a win is found by taking free cars first.
  EXPECT_EQ(tools::RunCheckCommand({dir_.string(), "--max-states", "1"}, undecided, err), tools::kCheckUndecided);
  EXPECT_NE(undecided.str().find("Level_2: UNDECIDED after "), std::string::npos) << undecided.str();
  EXPECT_NE(undecided.str().find("2 levels, 1 solvable, 1 undecided"), std::string::npos) << undecided.str();
  std::ostringstream proven;
  // The same folder without the tight limit: Level_2 is now proven lost, and the exit code moves
  // from undecided to faults.
  EXPECT_EQ(tools::RunCheck(dir_.string(), proven), tools::kCheckFaults);
  // A limit that is no number is a usage error with its own code, 2, kept apart from the verdicts
  // on the levels.
  EXPECT_EQ(tools::RunCheckCommand({dir_.string(), "--max-states", "none"}, limited, err), 2);
}

// generate --bumps through the command, read back by check.
TEST_F(CheckFolder, GeneratedBumpLevelsCheckWithTheirBumps) {
  for (const char* bumps : {"1", "2"}) {
    std::ostringstream out, err;
    // The file is numbered after its bump count, so Level_1 must later check with 1 bump and
    // Level_2 with 2.
    const std::string file = (dir_ / (std::string("Level_") + bumps + ".json")).string();
    ASSERT_EQ(tools::RunGenerate({"--size", "12x12", "--cars", "12", "--seed", "9", "--bumps", bumps, "--out", file}, out,
                                 err),
              0)
        << err.str();
    EXPECT_NE(err.str().find(std::string("with ") + bumps + " planned bump"), std::string::npos) << err.str();
  }
  std::ostringstream out;
  EXPECT_EQ(tools::RunCheck(dir_.string(), out), tools::kCheckAllSolvable) << out.str();
  // Every car takes one swipe to leave and each planned bump adds one: 12 + 1 = 13 here, 12 + 2 =
  // 14 below.
  EXPECT_NE(out.str().find("Level_1: solvable in 13 swipes with 1 planned bump:"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("Level_2: solvable in 14 swipes with 2 planned bumps:"), std::string::npos) << out.str();
}

TEST_F(CheckFolder, AnEmptyOrMissingFolderIsNoSuccess) {
  std::ostringstream out;
  // SetUp has made the folder but nothing is in it. Returning success here would let a mistyped
  // path pass as a good set of levels.
  EXPECT_EQ(tools::RunCheck(dir_.string(), out), 1);
  EXPECT_EQ(tools::RunCheck((dir_ / "missing").string(), out), 1);
}

TEST(GenerateCommand, BadOptionsAreNamed) {
  // In turn: a size without a height, a car count that is no number, a missing seed, and an
  // unknown option.
  const std::vector<std::vector<std::string>> cases = {
      {"--size", "6", "--cars", "4", "--seed", "1"},
      {"--size", "6x6", "--cars", "many", "--seed", "1"},
      {"--size", "6x6", "--cars", "4"},
      {"--size", "6x6", "--cars", "4", "--seed", "1", "--colour", "red"},
  };
  for (const auto& args : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(tools::RunGenerate(args, out, err), 2) << err.str();
    // Nothing may reach the normal output on a refusal, or a caller that redirects it would be
    // left with a stray level file.
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str(), "");
  }
}
}  // namespace

namespace {
// An assets folder holding the shipped first level and a tutorial file under test.
class TutorialCheck : public CheckFolder {
 protected:
  // Builds the assets tree around the given steps, a JSON array as text, and returns what the
  // tutorial check says. It expects a folder without Levels/Level_1.json, as copy_file throws when
  // its target exists.
  std::vector<std::string> Faults(const std::string& steps) {
    std::ifstream dbIn(std::filesystem::path(tools::DefaultAssetsDir()) / "LevelDatabase.json");
    auto db = nlohmann::json::parse(dbIn);
    // Keeps the rest of the shipped database and cuts its level list down to the one level copied
    // below.
    db["levels"] = {"Levels/Level_1"};
    Write("LevelDatabase.json", db.dump());
    std::filesystem::create_directories(dir_ / "Levels");
    std::filesystem::copy_file(std::filesystem::path(tools::DefaultAssetsDir()) / "Levels/Level_1.json",
                               dir_ / "Levels/Level_1.json");
    Write("TutorialDatabase.json", R"({"tutorials": [{"level": "Levels/Level_1", "steps": )" + steps + "}]}");
    std::string error;
    const auto levels = tools::CheckLevels(dir_.string(), error);
    // The steps are judged against the loaded levels, so a load error has to show up here and not
    // as a puzzling tutorial fault.
    EXPECT_EQ(error, "");
    return tools::CheckTutorials(dir_.string(), levels);
  }
};

TEST_F(TutorialCheck, EveryStepMustBePlayableInItsTurn) {
  struct Case {
    const char* steps;
    const char* fault;  // expected in the first fault; "" for none
  };
  // The first row is the one good order: car 2 goes first, then 1, then 0. Each later row spoils
  // it in one respect, and the step index in the expected text shows where play stops being
  // possible. In the fourth row car 2 is swiped twice, so the fault is at steps[1], when it has
  // already left.
  const Case cases[] = {
      {R"([{"carId": 2, "direction": 1}, {"carId": 1, "direction": 2}, {"carId": 0, "direction": 1}])", ""},
      // The first car's way up is held by the van until the van has gone.
      {R"([{"carId": 0, "direction": 1}, {"carId": 1, "direction": 2}, {"carId": 2, "direction": 1}])",
       "steps[0]: car 0 cannot leave that way (its way is blocked)"},
      {R"([{"carId": 2, "direction": 0}, {"carId": 1, "direction": 2}, {"carId": 0, "direction": 1}])",
       "steps[0]: car 2 cannot leave that way (it drives along the other axis)"},
      {R"([{"carId": 2, "direction": 1}, {"carId": 2, "direction": 1}, {"carId": 0, "direction": 3}])",
       "steps[1].carId: 2 is not a car of the level still on the board"},
      {R"([{"carId": 2, "direction": 7}, {"carId": 1, "direction": 2}, {"carId": 0, "direction": 1}])",
       "steps[0].direction: 7"},
      {R"([{"carId": 2, "direction": 1}])", "steps: 1 steps for 3 cars; one step per car"},
  };
  for (const Case& c : cases) {
    const auto faults = Faults(c.steps);
    if (std::string(c.fault).empty()) {
      EXPECT_TRUE(faults.empty()) << c.steps << ": " << (faults.empty() ? "" : faults.front());
    } else {
      ASSERT_FALSE(faults.empty()) << c.steps;
      EXPECT_NE(faults.front().find(c.fault), std::string::npos) << faults.front();
    }
    // TearDown runs only once, after the last case, so the tree is cleared here to let the next
    // call copy the level file again.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
}
}  // namespace

namespace {
// A solvable level as the curve rules see it: its score, whether a walker is on it and
// whether a car must cross the walk, and its obstacle kinds.
tools::LevelReport CurveLevel(double score, bool walker = false, int crossings = 0, std::vector<int> kinds = {}) {
  tools::LevelReport r;
  r.loaded = true;
  r.search.verdict = Verdict::Solvable;
  r.score.score = score;
  r.score.crossings = crossings;
  // For the curve rules a walker means way points in the layout; no pedestrian obstacle is added.
  if (walker) r.layout.wayPoints = {{0, 0}, {0, 3}};
  // All obstacles share cell (0,0). The curve rules are given finished reports, so only the kinds
  // matter and the board need not be valid.
  for (int k : kinds) r.layout.obstacles.push_back({k, {0, 0}, 0});
  return r;
}

struct CurveCase {
  const char* name;
  std::vector<tools::LevelReport> levels;
  std::vector<std::string> faultsStartWith;  // one per expected fault, in order
};

class CurveRules : public ::testing::TestWithParam<CurveCase> {};

// Ten steady levels, then `next` as level 11.
std::vector<tools::LevelReport> AfterTen(std::vector<tools::LevelReport> next) {
  std::vector<tools::LevelReport> set;
  // Scores run from 10 to 19, so level 11 is measured against 19.
  for (int i = 0; i < 10; ++i) set.push_back(CurveLevel(10.0 + i));
  set.insert(set.end(), next.begin(), next.end());
  return set;
}

TEST_P(CurveRules, NameEachBrokenRuleByLevel) {
  std::vector<tools::LevelReport> levels = GetParam().levels;
  // Names follow the position in the set, because the expected texts quote both, as in "level 11
  // (Level_11)".
  for (std::size_t i = 0; i < levels.size(); ++i) levels[i].name = "Level_" + std::to_string(i + 1);
  const std::vector<std::string> faults = tools::CurveFaults(levels);
  // Stops on a wrong count, since the loop below indexes the expected texts by fault.
  ASSERT_EQ(faults.size(), GetParam().faultsStartWith.size()) << ::testing::PrintToString(faults);
  // rfind with position 0 can match only at the start, which makes this a prefix test; the rest of
  // the message is free to change.
  for (std::size_t i = 0; i < faults.size(); ++i)
    EXPECT_EQ(faults[i].rfind(GetParam().faultsStartWith[i], 0), 0u) << faults[i];
}

// The bound after a score of 19 is 19 x 0.8 = 15.2, which 15.3 clears and 15.1 does not. New kinds
// are counted against those seen before: {0} then {1, 6, 0} brings in two, while {0}, {0, 1}, {1,
// 6} brings in one at a time. In the last row the score of 3 would be far below the bound if the
// unsolved level did not come between.
INSTANTIATE_TEST_SUITE_P(
    Table, CurveRules,
    ::testing::Values(
        CurveCase{"SteadyRise", AfterTen({CurveLevel(19.5), CurveLevel(25)}), {}},
        // 19 -> 15.3 is within a fifth; 19 -> 15.1 is not.
        CurveCase{"FallWithinBound", AfterTen({CurveLevel(15.3)}), {}},
        CurveCase{"FallTooFar", AfterTen({CurveLevel(15.1)}), {"level 11 (Level_11): score 15.1 falls more than 20 %"}},
        CurveCase{"FallAmongTheFirstTenIsFree", {CurveLevel(20), CurveLevel(5)}, {}},
        CurveCase{"WalkerCrossed", {CurveLevel(5, true, 1)}, {}},
        CurveCase{"WalkerNeverCrossed", {CurveLevel(5), CurveLevel(6, true, 0)}, {"level 2 (Level_2): the pedestrian walks"}},
        CurveCase{"KindsOneAtATime", {CurveLevel(5, false, 0, {0}), CurveLevel(6, false, 0, {0, 1}), CurveLevel(7, false, 0, {1, 6})}, {}},
        CurveCase{"TwoNewKindsAtOnce",
                  {CurveLevel(5, false, 0, {0}), CurveLevel(6, false, 0, {1, 6, 0})},
                  {"level 2 (Level_2): brings in 2 new obstacle kinds"}},
        // An unsolvable level breaks the chain: the next is not measured against it.
        CurveCase{"UnsolvedLevelSkipped", AfterTen({[] { auto r = CurveLevel(0); r.search.verdict = Verdict::Lost; return r; }(), CurveLevel(3)}), {}}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
