// The difficulty score's ordering on hand-made boards, and the pictures as XML.
#include <expat.h>
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "boards.h"
#include "test_kinds.h"
#include "tools/solver/level_picture.h"
#include "tools/solver/level_score.h"

using namespace solver;

namespace {
using toolstest::ChainOfTwo;
using toolstest::TestKinds;

LevelScore ScoreOf(const LevelLayout& l) {
  const Puzzle p = Puzzle::Of(l, TestKinds());
  return ScoreLevel(l, TestKinds(), p, SolvePosition(p));
}

// For boards held only as a Puzzle. The layout passed along has nothing but a size, so cars and
// walls reach the score through the puzzle and the search result.
LevelScore ScoreOf(const Puzzle& p) { return ScoreLevel(LevelLayout{p.size, {}, {}, {}}, TestKinds(), p, SolvePosition(p)); }


struct Harder {
  const char* name;
  // Both are worked out while the table is being built; the test body only compares them.
  LevelScore easier, harder;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Harder's namespace. A
// failing row then prints both scores rather than raw bytes.
void PrintTo(const Harder& h, std::ostream* os) { *os << h.name << ": " << h.easier.score << " < " << h.harder.score; }

class ScoreOrder : public ::testing::TestWithParam<Harder> {};

TEST_P(ScoreOrder, RanksTheHarderBoardHigher) {
  EXPECT_LT(GetParam().easier.score, GetParam().harder.score);
}

// The walk covers row 4 from x 0 to x 3, beyond the row 3 that car 1 stands in, so car 0 meets it
// after car 1 has gone. The pedestrian is put on the first way point.
LevelLayout WithWalkAcrossTheLastWay() {
  LevelLayout l = ChainOfTwo();
  l.obstacles.push_back({kPedestrianKind, {0, 4}, 0});
  l.wayPoints = {{0, 4}, {3, 4}};
  return l;
}

LevelLayout WithGateInTheLastWay() {
  LevelLayout l = ChainOfTwo();
  l.obstacles.push_back({kGateKind, {1, 4}, 0});
  return l;
}

// SixBySeven with its planned bump already made: car 0 stands one cell on.
Puzzle SixBySevenSlid() {
  Puzzle p = toolstest::SixBySeven();
  p.cars[0].cells = {{2, 2}, {3, 2}};
  return p;
}

INSTANTIATE_TEST_SUITE_P(
    Boards, ScoreOrder,
    ::testing::Values(Harder{"AChainOverOneFreeCar", ScoreOf(LevelLayout{{4, 5}, {}, {{0, {1, 2}, 0}}, {}}), ScoreOf(ChainOfTwo())},
                      Harder{"ThreeDeepOverTwo", ScoreOf(ChainOfTwo()),
                             ScoreOf(LevelLayout{{4, 6},
                                                 {{1, {1, 0}, 0}, {1, {0, 3}, 0}, {1, {3, 0}, 0}},
                                                 {{0, {1, 1}, 0}, {0, {2, 3}, 90}, {0, {3, 2}, 0}},
                                                 {}})},
                      Harder{"TheWalkAcrossTheOnlyWayOut", ScoreOf(ChainOfTwo()), ScoreOf(WithWalkAcrossTheLastWay())},
                      Harder{"AGateInTheOnlyWayOut", ScoreOf(ChainOfTwo()), ScoreOf(WithGateInTheLastWay())},
                      Harder{"APlannedBump", ScoreOf(SixBySevenSlid()), ScoreOf(toolstest::SixBySeven())}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelScore, CountsWhatTheWinMeets) {
  const LevelScore chain = ScoreOf(ChainOfTwo());
  EXPECT_EQ(chain.freedPerWave, (std::vector<int>{1, 1}));
  EXPECT_EQ(chain.lastBlockers, 1);
  EXPECT_EQ(ScoreOf(WithWalkAcrossTheLastWay()).crossings, 1);
  EXPECT_EQ(ScoreOf(WithGateInTheLastWay()).gates, 1);
  // A walk beside a way that has another clear side is no forced crossing.
  LevelLayout beside = ChainOfTwo();
  // This walk goes up column 3 and meets car 1's way right along row 3. Its way left stays clear,
  // so the count must be 0.
  beside.obstacles.push_back({kPedestrianKind, {3, 0}, 0});
  beside.wayPoints = {{3, 0}, {3, 3}};
  EXPECT_EQ(ScoreOf(beside).crossings, 0);
  const LevelScore bumped = ScoreOf(toolstest::SixBySeven());
  EXPECT_EQ(bumped.bumps, 1);
  // A bump is a swipe that takes no car off the board, so the waves add up to the 4 cars, not to
  // the 5 swipes of the win.
  EXPECT_EQ(std::accumulate(bumped.freedPerWave.begin(), bumped.freedPerWave.end(), 0), 4);
  // A board with no win scores nothing.
  EXPECT_EQ(ScoreOf(LevelLayout{{6, 4}, {{1, {0, 2}, 0}, {1, {5, 2}, 0}}, {{0, {3, 2}, 90}}, {}}).score, 0);
}

// Counts the elements of an SVG document carrying class "car"; false when it is no XML.
bool CountCars(const std::string& svg, int& cars, int& elements) {
  struct Counts {
    int cars = 0, elements = 0;
  } counts;
  XML_Parser parser = XML_ParserCreate("UTF-8");
  XML_SetUserData(parser, &counts);
  XML_SetStartElementHandler(parser, [](void* data, const XML_Char*, const XML_Char** attrs) {
    auto* c = static_cast<Counts*>(data);
    ++c->elements;
    // Expat passes names and values by turns in one array ended by a null pointer, hence the step
    // of 2 and the value at i + 1.
    for (int i = 0; attrs[i]; i += 2)
      if (std::string(attrs[i]) == "class" && std::string(attrs[i + 1]) == "car") ++c->cars;
  });
  // The last argument marks this as the final piece of input, so a document with an unclosed
  // element fails too.
  const bool ok = XML_Parse(parser, svg.data(), static_cast<int>(svg.size()), 1) == XML_STATUS_OK;
  XML_ParserFree(parser);
  cars = counts.cars;
  elements = counts.elements;
  return ok;
}

TEST(LevelPicture, IsXmlWithOneCarElementPerCar) {
  LevelLayout l = WithWalkAcrossTheLastWay();
  l.obstacles.push_back({kGateKind, {2, 0}, 0});
  l.cars.push_back({1, {3, 2}, 180});
  int cars = 0, elements = 0;
  // The title holds characters that XML reserves, so the parse succeeds only if the picture
  // escapes them.
  ASSERT_TRUE(CountCars(LevelSvg(l, TestKinds(), "Level <3> & more"), cars, elements));
  EXPECT_EQ(cars, 3);
  EXPECT_GT(elements, 10);

  const std::vector<SheetEntry> sheet = {{1, true, ChainOfTwo(), 4.5}, {2, false, {}, 0}, {3, true, l, 9.5}};
  ASSERT_TRUE(CountCars(SheetSvg(sheet, TestKinds(), 2), cars, elements));
  // ChainOfTwo gives 2 cars and the extended layout 3; the empty middle entry must add none.
  EXPECT_EQ(cars, 2 + 3);
}

}  // namespace
