// The hint on a table of boards: always a car that can leave now (or, when none can
// without losing the board, the first move of the shortest win), keeping the board solvable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boards.h"
#include "test_kinds.h"
#include "tools/solver/hint_finder.h"

using namespace solver;

namespace {
using toolstest::Cell;

Piece Along(BoardCells cells, bool alongX) { return {cells, alongX}; }

// Car 1 (across the lot's row 3) is free both ways; car 0 waits for it.
Puzzle Chain() { return Puzzle::Of(toolstest::ChainOfTwo(), toolstest::TestKinds()); }

// Three cars, each free both ways.
Puzzle ThreeFree() {
  Puzzle p;
  p.size = {5, 5};
  p.cars = {Along({{0, 1}, {0, 2}}, false), Along({{4, 1}, {4, 2}}, false), Along({{1, 4}, {3, 4}}, true)};
  return p;
}

Puzzle GateInTheWay() {
  LevelLayout l{{4, 5}, {{1, {1, 0}, 0}, {kGateKind, {0, 4}, 0}}, {{0, {1, 1}, 0}, {0, {2, 3}, 90}}, {}};
  return Puzzle::Of(l, toolstest::TestKinds());
}

Puzzle Lost() {
  Puzzle p;
  p.size = {6, 4};
  p.walls = {Cell(0, 2), Cell(5, 2)};
  p.cars = {Along({{2, 2}, {3, 2}}, true)};
  return p;
}

struct HintCase {
  const char* name;
  Puzzle board;
  std::vector<Vector2Int> walk;
  int car;  // -1: any car that can leave; -2: no hint
  bool leaves, crossesWalk;
};

class HintTable : public ::testing::TestWithParam<HintCase> {};

TEST_P(HintTable, NamesACarThatCanGoAndKeepsTheBoard) {
  const HintCase& c = GetParam();
  HintFinder finder;
  const Hint h = finder.Find(c.board, c.walk);
  if (c.car == -2) {
    EXPECT_FALSE(h.Found());
    return;
  }
  ASSERT_TRUE(h.Found());
  if (c.car >= 0) {
    EXPECT_EQ(h.car, c.car);
  }
  EXPECT_EQ(h.leaves, c.leaves);
  EXPECT_EQ(h.crossesWalk, c.crossesWalk);
  const Piece& car = c.board.cars[static_cast<std::size_t>(h.car)];
  const auto ways = Ways(car);
  EXPECT_TRUE(h.step == ways[0] || h.step == ways[1]) << "along the car's axis";
  if (!h.leaves) return;
  EXPECT_TRUE(WayClear(c.board.MakeGrid(), car, h.car, h.step));
  Puzzle rest = c.board;
  rest.cars.erase(rest.cars.begin() + h.car);
  EXPECT_TRUE(rest.cars.empty() || SolvePosition(rest).Solvable());
}

INSTANTIATE_TEST_SUITE_P(
    Boards, HintTable,
    ::testing::Values(HintCase{"OneLeavingCar", Chain(), {}, 1, true, false},
                      HintCase{"SeveralLeaving", ThreeFree(), {}, -1, true, false},
                      HintCase{"AGateInTheWay", GateInTheWay(), {}, 1, true, false},
                      // The walk meets car 1's way right, not its way left.
                      HintCase{"AroundThePedestrian", Chain(), {{3, 3}}, 1, true, false},
                      // The walk meets both ways of car 0, one of car 1's.
                      HintCase{"TheCarClearOfTheWalk", ThreeFree(), {{0, 0}, {0, 3}, {4, 4}}, 1, true, false},
                      HintCase{"OnlyAcrossTheWalk", Chain(), {{0, 3}, {3, 3}}, 1, true, true},
                      // Nothing can leave now; the win starts by sliding car 0 one cell on.
                      HintCase{"ABumpFirst", toolstest::SixBySeven(), {}, 0, false, false},
                      HintCase{"ALostBoard", Lost(), {}, -2, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
