/*
 * Checks the geometry that turns a footprint's size, cell and heading into covered cells, a world
 * pivot, an offset and a forward direction. The first test compares a table with CoveredCells and
 * PlaceOnBoard, then recomputes the pivot from the cells, so a table row that contradicts itself
 * fails too. Board rows run against world Z, which is why expected Z values count down from kRows.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "data/board_placement.h"

namespace {
constexpr int kRows = 10;

struct PlacementCase {
  const char* what;
  Vector2Int size, position;
  int angle;
  BoardCells cells;
  engine::Vector3 pivot;  // Z given for a board of kRows rows
};

// Headings 0/90/180/270 and their negative twins; the 90 and 180 rows are the worked
// examples of the board convention.
const PlacementCase kCases[] = {
    {"heading 0, 1x2", {1, 2}, {2, 4}, 0, {{2, 4}, {2, 5}}, {2.5f, 0, kRows - 5.f}},
    {"heading 90, 1x3 at (5,2)", {1, 3}, {5, 2}, 90, {{3, 2}, {5, 2}}, {4.5f, 0, kRows - 2.5f}},
    {"heading -270, 1x3 at (5,2)", {1, 3}, {5, 2}, -270, {{3, 2}, {5, 2}}, {4.5f, 0, kRows - 2.5f}},
    {"heading 180, 1x2 at (0,3)", {1, 2}, {0, 3}, 180, {{0, 2}, {0, 3}}, {0.5f, 0, kRows - 3.f}},
    {"heading -180, 1x2 at (0,3)", {1, 2}, {0, 3}, -180, {{0, 2}, {0, 3}}, {0.5f, 0, kRows - 3.f}},
    {"heading 270, 1x4", {1, 4}, {2, 3}, 270, {{2, 3}, {5, 3}}, {4.f, 0, kRows - 3.5f}},
    {"heading -90, 1x4", {1, 4}, {2, 3}, -90, {{2, 3}, {5, 3}}, {4.f, 0, kRows - 3.5f}},
    {"heading 0, wide 2x3", {2, 3}, {1, 1}, 0, {{1, 1}, {2, 3}}, {2.f, 0, kRows - 2.5f}},
    {"heading 90, wide 2x3", {2, 3}, {6, 1}, 90, {{4, 1}, {6, 2}}, {5.5f, 0, kRows - 2.f}},
    {"heading 180, wide 2x3", {2, 3}, {6, 5}, 180, {{5, 3}, {6, 5}}, {6.f, 0, kRows - 4.5f}},
    {"heading 270, wide 2x3", {2, 3}, {0, 5}, 270, {{0, 4}, {2, 5}}, {1.5f, 0, kRows - 5.f}},
};

void ExpectNear(const engine::Vector3& a, const engine::Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}
}  // namespace

// For example, 1x3 at (5,2) with heading 90 covers (3,2) to (5,2). Its centre is X = (3 + 5 + 1) /
// 2 = 4.5 and Z = 10 - (2 + 2 + 1) / 2 = 7.5.
TEST(BoardPlacement, CellsAndPivotOfEveryHeading) {
  for (const PlacementCase& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CoveredCells(c.size, c.position, c.angle), c.cells);
    const BoardPlacement p = PlaceOnBoard(c.size, c.position, c.angle, kRows);
    ExpectNear(p.position, c.pivot);
    // The pivot is the world centre of the covered cells: column x spans X x..x+1,
    // row y spans Z rows-y-1..rows-y.
    const engine::Vector3 centre{(c.cells.min.x + c.cells.max.x + 1) * 0.5f, 0,
                                 kRows - (c.cells.min.y + c.cells.max.y + 1) * 0.5f};
    ExpectNear(p.position, centre);
  }
}

TEST(BoardPlacement, OffsetRotationAndForwardFollowTheHeading) {
  const struct {
    int angle;
    engine::Vector3 forward, offset;  // offset of a 1x3 footprint
  } cases[] = {
      {0, {0, 0, 1}, {0.5f, 0, -1.5f}},   {90, {1, 0, 0}, {-1.5f, 0, -0.5f}}, {180, {0, 0, -1}, {-0.5f, 0, 1.5f}},
      {270, {-1, 0, 0}, {1.5f, 0, 0.5f}}, {-90, {-1, 0, 0}, {1.5f, 0, 0.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    // The given cell is the front one and the body trails behind it: heading 90 covers (2,4) to
    // (4,4). The pivot less the offset is a corner of that cell, here (3.5, 5.5) - (-1.5, -0.5) =
    // (5, 6).
    const BoardPlacement p = PlaceOnBoard({1, 3}, {4, 4}, c.angle, kRows);
    ExpectNear(p.forward, c.forward);
    ExpectNear(p.offset, c.offset);
    ExpectNear(p.rotation * engine::Vector3{0, 0, 1}, c.forward);
    // The forward end lies on the covered cells' front edge.
    const engine::Vector3 front = p.position + p.forward * 1.5f;
    const BoardCells cells = CoveredCells({1, 3}, {4, 4}, c.angle);
    const bool onEdge = std::fabs(front.x - cells.min.x) < 1e-5f || std::fabs(front.x - (cells.max.x + 1)) < 1e-5f ||
                        std::fabs(front.z - (kRows - cells.min.y)) < 1e-5f ||
                        std::fabs(front.z - (kRows - cells.max.y - 1)) < 1e-5f;
    EXPECT_TRUE(onEdge);
  }
}

TEST(BoardPlacement, OnlyQuarterTurnsAreHeadings) {
  // The second number is the heading brought into 0..270, or -1 for a refused angle. Full turns
  // are not folded back: 360 and 450 are refused.
  const std::tuple<int, int> cases[] = {{0, 0},     {90, 90}, {180, 180}, {270, 270}, {-90, 270}, {-180, 180},
                                        {-270, 90}, {45, -1}, {360, -1},  {-360, -1}, {1, -1},    {450, -1}};
  for (const auto& [angle, normalized] : cases) {
    SCOPED_TRACE(angle);
    EXPECT_EQ(NormalizeHeading(angle), normalized);
    EXPECT_EQ(IsValidHeading(angle), normalized >= 0);
  }
  // A refused heading gives default cells instead of a rounded guess.
  EXPECT_EQ(CoveredCells({1, 2}, {3, 3}, 45), BoardCells{});
}
