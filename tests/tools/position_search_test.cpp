// The exact position search against a brute-force oracle, on boards where a car has to be
// parked part of the way on purpose, and the generator's planned bumps.
#include <gtest/gtest.h>

#include <sstream>

#include "boards.h"
#include "brute_force_oracle.h"
#include "engine/core/random.h"
#include "test_kinds.h"
#include "tools/solver/commands.h"
#include "tools/solver/level_generator.h"
#include "tools/solver/position_search.h"

using namespace solver;
using engine::Random;

namespace {
using toolstest::Cell;
using toolstest::SixBySeven;
using toolstest::TestKinds;

// A random board: 1 x 1 walls and cars of length 2 or 3 wherever they fit.
Puzzle RandomBoard(Vector2Int size, int cars, int walls) {
  Puzzle p;
  p.size = size;
  std::vector<int> taken(static_cast<std::size_t>(size.x * size.y), 0);
  auto fits = [&](const BoardCells& c) {
    if (c.min.x < 0 || c.min.y < 0 || c.max.x >= size.x || c.max.y >= size.y) return false;
    for (int y = c.min.y; y <= c.max.y; ++y)
      for (int x = c.min.x; x <= c.max.x; ++x)
        if (taken[static_cast<std::size_t>(y * size.x + x)]) return false;
    for (int y = c.min.y; y <= c.max.y; ++y)
      for (int x = c.min.x; x <= c.max.x; ++x) taken[static_cast<std::size_t>(y * size.x + x)] = 1;
    return true;
  };
  for (int k = 0; k < walls; ++k)
    if (const BoardCells c = Cell(Random::Range(0, size.x), Random::Range(0, size.y)); fits(c)) p.walls.push_back(c);
  for (int tries = 0; tries < 40 && static_cast<int>(p.cars.size()) < cars; ++tries) {
    const int length = Random::Range(0, 3) == 0 ? 3 : 2;
    const bool alongX = Random::Range(0, 2) == 0;
    const Vector2Int a{Random::Range(0, size.x), Random::Range(0, size.y)};
    const BoardCells c{a, a + (alongX ? Vector2Int{length - 1, 0} : Vector2Int{0, length - 1})};
    if (fits(c)) p.cars.push_back({c, alongX});
  }
  return p;
}

// Both ways of searching against the oracle on one board; returns the oracle's answer.
oracle::Answer ExpectAgrees(const Puzzle& p, const std::string& what) {
  const oracle::Board board(p);
  const oracle::Answer truth = board.FewestSwipes();
  const SearchResult exact = SolvePosition(p);
  EXPECT_EQ(exact.verdict, truth.solvable ? Verdict::Solvable : Verdict::Lost) << what;
  if (truth.solvable) {
    EXPECT_EQ(exact.swipes, truth.swipes) << what;
    EXPECT_EQ(exact.bumps, truth.swipes - static_cast<int>(p.cars.size())) << what;
    EXPECT_TRUE(board.Replays(exact.moves)) << what;
  }
  // Free cars first: a real win when it finds one, never fewer swipes than there can be.
  SearchLimits quick;
  quick.freeCarsFirst = true;
  const SearchResult fast = SolvePosition(p, quick);
  if (fast.Solvable()) {
    EXPECT_TRUE(truth.solvable) << what;
    EXPECT_TRUE(board.Replays(fast.moves)) << what;
    EXPECT_GE(fast.swipes, truth.swipes) << what;
  }
  EXPECT_NE(fast.verdict, Verdict::Lost) << what;
  return truth;
}

TEST(PositionSearch, AgreesWithBruteForceOnSeededSmallBoards) {
  Random::InitState(28);
  int lost = 0;
  for (Vector2Int size : {Vector2Int{4, 4}, Vector2Int{5, 5}})
    for (int n = 0; n < 1500; ++n) {
      const Puzzle p = RandomBoard(size, Random::Range(1, 5), Random::Range(0, 5));
      lost += !ExpectAgrees(p, "random board " + std::to_string(n)).solvable;
    }
  EXPECT_GT(lost, 0);  // the sample holds lost boards too
}

// Random small boards seldom need a bump; generated ones do, and so do most of them with
// one car taken away.
TEST(PositionSearch, AgreesWithBruteForceWhereBumpsAreNeeded) {
  int bumpy = 0;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    const GenerateOptions o = toolstest::Options({6, 7}, 4 + static_cast<int>(seed % 3), 0, false, seed, 1);
    const Generated g = Generate(o, TestKinds());
    ASSERT_EQ(g.error, "") << seed;
    const Puzzle p = Puzzle::Of(g.layout, TestKinds());
    const oracle::Answer truth = ExpectAgrees(p, "generated seed " + std::to_string(seed));
    bumpy += truth.swipes > static_cast<int>(p.cars.size());
    for (std::size_t drop = 0; drop < p.cars.size(); ++drop) {
      Puzzle less = p;
      less.cars.erase(less.cars.begin() + static_cast<std::ptrdiff_t>(drop));
      ExpectAgrees(less, "seed " + std::to_string(seed) + " without car " + std::to_string(drop));
    }
  }
  EXPECT_EQ(bumpy, 12);
}

TEST(PositionSearch, TheSixBySevenBoardIsWonWithOnePlannedBump) {
  const SearchResult r = SolvePosition(SixBySeven());
  ASSERT_EQ(r.verdict, Verdict::Solvable);
  EXPECT_FALSE(r.byWaves);
  EXPECT_EQ(r.swipes, 5);
  EXPECT_EQ(r.bumps, 1);
  const std::vector<Move> expected = {{0, {1, 0}, false, 1}, {3, {0, -1}, true, 0}, {2, {-1, 0}, true, 0},
                                      {1, {0, 1}, true, 0},  {0, {1, 0}, true, 0}};
  EXPECT_EQ(r.moves, expected);
  ASSERT_NE(r.FirstMove(), nullptr);
  EXPECT_EQ(*r.FirstMove(), expected.front());
}

TEST(PositionSearch, PositionsAsTheyStandNow) {
  struct Case {
    const char* name;
    Puzzle position;
    SearchLimits limits;
    Verdict verdict;
    int swipes;
    bool shortest = true;
  };
  // Without car 1, car 0 is free at once and the wave rule empties the board.
  Puzzle withoutCarOne = SixBySeven();
  withoutCarOne.cars.erase(withoutCarOne.cars.begin() + 1);
  Puzzle boxedIn;
  // A car with room to move between two barrels and nothing else: it never gets out.
  boxedIn.size = {6, 4};
  boxedIn.walls = {Cell(0, 1), Cell(5, 1)};
  boxedIn.cars = {{{{2, 1}, {3, 1}}, true}};
  Puzzle lostAfterMoves = boxedIn;
  // A second car that can leave: the board is lost however it is played.
  lostAfterMoves.cars.push_back({{{1, 2}, {1, 3}}, false});
  // The 6 x 7 knot in the far corner of the biggest board a level may have.
  Puzzle corner = SixBySeven();
  corner.size = {30, 30};
  const Vector2Int shift{24, 23};
  for (BoardCells& w : corner.walls) w = {w.min + shift, w.max + shift};
  for (Piece& c : corner.cars) c.cells = {c.cells.min + shift, c.cells.max + shift};
  Puzzle huge;
  huge.size = {40, 40};
  huge.cars = {{{{1, 2}, {1, 3}}, false}};
  const Case cases[] = {
      {"WaveRuleEmptiesIt", withoutCarOne, {}, Verdict::Solvable, 3},
      {"BoxedIn", boxedIn, {}, Verdict::Lost, 0},
      {"LostWhateverIsPlayed", lostAfterMoves, {}, Verdict::Lost, 0},
      {"StateLimitEndsUndecided", lostAfterMoves, {2, false}, Verdict::Undecided, 0},
      // Past the limit a win found taking free cars first still counts, unproven.
      {"StateLimitFallsBackToFreeCarsFirst", SixBySeven(), {2, false}, Verdict::Solvable, 5, false},
      {"FreeCarsFirstNeverCallsItLost", boxedIn, {1000, true}, Verdict::Undecided, 0},
      {"BoardTooBigToHold", huge, {}, Verdict::Undecided, 0},
      {"InTheFarCornerOfA30x30Board", corner, {}, Verdict::Solvable, 5},
      {"NoCarsLeftIsWon", Puzzle{{5, 5}, {}, {Cell(2, 2)}}, {}, Verdict::Solvable, 0},
  };
  PositionSearch search;  // one search asked again and again, as the bot does
  for (const Case& c : cases) {
    const SearchResult& r = search.Solve(c.position, c.limits);
    EXPECT_EQ(r.verdict, c.verdict) << c.name;
    EXPECT_EQ(r.swipes, c.swipes) << c.name;
    EXPECT_EQ(r.shortest, c.shortest) << c.name;
    EXPECT_EQ(r.FirstMove() == nullptr, c.swipes == 0) << c.name;
  }
}

TEST(GenerateBumps, TheShortestWinNeedsExactlyThatManyBumps) {
  struct Case {
    Vector2Int size;
    int cars, bumps, obstacles;
    bool pedestrian;
  };
  for (const Case& c : {Case{{6, 7}, 5, 1, 0, false}, Case{{9, 12}, 14, 1, 3, true}, Case{{12, 12}, 12, 2, 1, false},
                        Case{{15, 15}, 16, 2, 4, true}}) {
    const GenerateOptions o = toolstest::Options(c.size, c.cars, c.obstacles, c.pedestrian, 3, c.bumps);
    const Generated g = Generate(o, TestKinds());
    ASSERT_EQ(g.error, "") << c.size.x << "x" << c.size.y;
    EXPECT_EQ(static_cast<int>(g.layout.cars.size()), c.cars);
    // The written level, searched afresh.
    const SearchResult r = SolvePosition(Puzzle::Of(g.layout, TestKinds()));
    ASSERT_EQ(r.verdict, Verdict::Solvable);
    EXPECT_EQ(r.bumps, c.bumps);
    EXPECT_EQ(r.swipes, c.cars + c.bumps);
    EXPECT_EQ(ToJson(Generate(o, TestKinds()).layout), ToJson(g.layout));  // the same options, the same level
  }
}

TEST(GenerateBumps, TooFewCarsForTheBumpsIsAnError) {
  GenerateOptions o;
  o.size = {8, 8};
  o.cars = 7;
  o.bumps = 2;
  EXPECT_NE(Generate(o, TestKinds()).error.find("needs at least 8 cars"), std::string::npos);
}

TEST(GenerateCommand, RefusesSizesTheLoaderRejects) {
  for (const char* size : {"2x2", "3x8", "31x10", "8x31"}) {
    std::ostringstream out, err;
    EXPECT_EQ(tools::RunGenerate({"--size", size, "--cars", "2", "--seed", "1"}, out, err), 2) << size;
    EXPECT_EQ(out.str(), "");
    const std::string e = err.str();
    EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
    EXPECT_NE(e.find("is outside 4x4 .. 30x30"), std::string::npos) << e;
  }
}
}  // namespace
