/*
 * Solves a board on which cars leave in one swipe, without bumps. Puzzle::Of turns a layout into
 * walls and cars, FillGrid writes them into a Grid, and WayClear reads the cells that LaneRect
 * gives between a car and the edge. Solve repeats this in waves until no car is free; the puzzle
 * itself stays unchanged, and only the grid and the list of departed cars move on.
 */
#include "tools/solver/level_solver.h"

#include <algorithm>
#include <cmath>

namespace solver {

Grid::Grid(Vector2Int size) { Reset(size); }

void Grid::Reset(Vector2Int size) {
  size_ = size;
  cells_.assign(static_cast<std::size_t>(std::max(0, size.x * size.y)), kFree);
}

void Grid::Fill(const BoardCells& r, std::int16_t value) {
  // Both corners are included, and cells off the board are skipped.
  for (int y = r.min.y; y <= r.max.y; ++y)
    for (int x = r.min.x; x <= r.max.x; ++x)
      if (OnBoard({x, y})) cells_[Index({x, y})] = value;
}

Puzzle Puzzle::Of(const LevelLayout& layout, const Kinds& kinds) {
  Puzzle p;
  p.size = layout.size;
  for (const Record& o : layout.obstacles) {
    if (o.kind == kGateKind || o.kind == kPedestrianKind) continue;
    p.walls.push_back(CoveredCells(kinds.ObstacleSize(o.kind), o.position, o.angle));
  }
  for (const Record& c : layout.cars)
    p.cars.push_back({CoveredCells(kinds.CarSize(c.kind), c.position, c.angle), NormalizeHeading(c.angle) % 180 != 0});
  return p;
}

Grid Puzzle::MakeGrid() const {
  Grid g;
  FillGrid(g);
  return g;
}

void Puzzle::FillGrid(Grid& g) const {
  g.Reset(size);
  for (const BoardCells& w : walls) g.Fill(w, Grid::kWall);
  for (std::size_t i = 0; i < cars.size(); ++i) g.Fill(cars[i].cells, static_cast<std::int16_t>(i));
}

// The cells from the car's front or back to the edge, as wide as the car. On a board 6 wide, a car
// on x 2..3 going right gets x 4..5. A car already at the edge gets min 6 and max 5, an empty lane
// that WayClear finds clear.
BoardCells LaneRect(Vector2Int board, const BoardCells& c, Vector2Int step) {
  if (step.x > 0) return {{c.max.x + 1, c.min.y}, {board.x - 1, c.max.y}};
  if (step.x < 0) return {{0, c.min.y}, {c.min.x - 1, c.max.y}};
  if (step.y > 0) return {{c.min.x, c.max.y + 1}, {c.max.x, board.y - 1}};
  return {{c.min.x, 0}, {c.max.x, c.min.y - 1}};
}

std::array<Vector2Int, 2> Ways(const Piece& car) {
  if (car.alongX) return {Vector2Int{1, 0}, Vector2Int{-1, 0}};
  return {Vector2Int{0, -1}, Vector2Int{0, 1}};
}

bool WayClear(const Grid& grid, const Piece& car, int carIndex, Vector2Int step) {
  const BoardCells lane = LaneRect(grid.Size(), car.cells, step);
  for (int y = lane.min.y; y <= lane.max.y; ++y)
    for (int x = lane.min.x; x <= lane.max.x; ++x) {
      const std::int16_t v = grid.At({x, y});
      if (v != Grid::kFree && v != carIndex) return false;
    }
  return true;
}

Vector2Int FreeWay(const Grid& grid, const Piece& car, int carIndex) {
  for (Vector2Int step : Ways(car))
    if (WayClear(grid, car, carIndex, step)) return step;
  return {0, 0};
}

double Difficulty(int cars, int freeAtStart, int depth, int bumps) {
  if (cars <= 0) return 0;
  const double locked = 1.0 - static_cast<double>(freeAtStart) / cars;
  return std::round((0.5 * cars + 2.0 * std::max(0, depth - 1) + 5.0 * locked + 6.0 * bumps) * 10.0) / 10.0;
}

Analysis Solve(const Puzzle& puzzle) {
  Analysis a;
  a.cars = static_cast<int>(puzzle.cars.size());
  Grid grid = puzzle.MakeGrid();
  std::vector<bool> gone(puzzle.cars.size(), false);
  std::vector<int> wave;
  for (;;) {
    wave.clear();
    // The whole wave is found before any car is removed; otherwise a car freed within the round
    // would join it and depth would depend on the cars' numbering.
    for (int i = 0; i < a.cars; ++i) {
      const Piece& car = puzzle.cars[static_cast<std::size_t>(i)];
      if (!gone[static_cast<std::size_t>(i)] && FreeWay(grid, car, i) != Vector2Int{0, 0}) wave.push_back(i);
    }
    if (wave.empty()) break;
    if (a.depth == 0) a.freeAtStart = static_cast<int>(wave.size());
    ++a.depth;
    // Removing cars only frees cells, so a way found clear stays clear and the order within a wave
    // does not matter.
    for (int i : wave) {
      gone[static_cast<std::size_t>(i)] = true;
      grid.Fill(puzzle.cars[static_cast<std::size_t>(i)].cells, Grid::kFree);
      a.order.push_back(i);
    }
  }
  for (int i = 0; i < a.cars; ++i)
    if (!gone[static_cast<std::size_t>(i)]) a.stuck.push_back(i);
  a.solvable = a.stuck.empty();
  a.branching = a.depth > 0 ? static_cast<double>(a.order.size()) / a.depth : 0;
  a.difficulty = Difficulty(a.cars, a.freeAtStart, a.depth);
  return a;
}

}  // namespace solver
