#pragma once
// Decides whether a board can be emptied. A swipe sends a car along its axis until it
// leaves the board or stops at the first blocker, and taking a car away only ever frees
// cells, so a board is solvable exactly when repeatedly removing a car whose way to an
// edge is clear empties it. Gates count as open and the pedestrian as passing: both get
// out of the way if the player waits.
#include <array>
#include <cstdint>
#include <vector>

#include "data/board_placement.h"
#include "tools/solver/level_layout.h"

namespace solver {

// One car: the cells it covers and the axis it drives along.
struct Piece {
  BoardCells cells;
  bool alongX = false;  // heading 90 / 270: drives along the columns
};

// Cells of the board: free, held for good by an obstacle, or held by car `i`.
class Grid {
 public:
  static constexpr std::int16_t kFree = -1, kWall = -2;

  explicit Grid(Vector2Int size = {0, 0});
  // Every cell free on a board of `size`; keeps the storage when it is big enough.
  void Reset(Vector2Int size);
  Vector2Int Size() const { return size_; }
  bool OnBoard(Vector2Int c) const { return c.x >= 0 && c.y >= 0 && c.x < size_.x && c.y < size_.y; }
  std::int16_t At(Vector2Int c) const { return cells_[Index(c)]; }
  void Fill(const BoardCells& r, std::int16_t value);

 private:
  std::size_t Index(Vector2Int c) const { return static_cast<std::size_t>(c.y * size_.x + c.x); }
  Vector2Int size_;
  std::vector<std::int16_t> cells_;
};

struct Puzzle {
  Vector2Int size{0, 0};
  std::vector<Piece> cars;
  std::vector<BoardCells> walls;  // obstacles other than gates and the pedestrian

  static Puzzle Of(const LevelLayout& layout, const Kinds& kinds);
  // Every car and wall placed.
  Grid MakeGrid() const;
  void FillGrid(Grid& grid) const;
};

// The board step (dx, dy) by which car `car` can leave with its way clear of walls and
// other cars in `grid`, {0, 0} when neither way along its axis is. Forward along +X or up
// the board (row - 1) is tried first.
Vector2Int FreeWay(const Grid& grid, const Piece& car, int carIndex);
// The car's two ways along its axis, the one FreeWay tries first first.
std::array<Vector2Int, 2> Ways(const Piece& car);
// Whether the car's way in direction `step` is clear of walls and other cars.
bool WayClear(const Grid& grid, const Piece& car, int carIndex, Vector2Int step);
// The cells a car on `car` sweeps in direction `step` from its leading edge to the edge
// of the board (empty when it stands on that edge).
BoardCells LaneRect(Vector2Int boardSize, const BoardCells& car, Vector2Int step);

struct Analysis {
  bool solvable = false;
  int cars = 0;
  int freeAtStart = 0;  // cars that can leave at once
  int depth = 0;        // waves of removals: the longest chain of cars blocking each other
  double branching = 0; // cars free per wave, on average
  double difficulty = 0;
  std::vector<int> order;  // a removal order (car indices), as far as it goes
  std::vector<int> stuck;  // cars that can never leave
};

// Removes every free car wave after wave until none is free.
Analysis Solve(const Puzzle& puzzle);
// The score levels are ordered by: more cars, longer chains and fewer cars free at the
// start make a level harder.
// Each planned bump the shortest win needs adds as much as a few links of chain.
double Difficulty(int cars, int freeAtStart, int depth, int bumps = 0);

}  // namespace solver
