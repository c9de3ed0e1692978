#include "tools/solver/level_solver.h"

#include <cmath>

namespace solver {

Grid::Grid(Vector2Int size) : size_(size), cells_(static_cast<std::size_t>(std::max(0, size.x * size.y)), kFree) {}

void Grid::Fill(const BoardCells& r, std::int16_t value) {
  for (int y = r.min.y; y <= r.max.y; ++y)
    for (int x = r.min.x; x <= r.max.x; ++x)
      if (OnBoard({x, y})) cells_[Index({x, y})] = value;
}

Puzzle Puzzle::Of(const LevelSpec& spec, const Kinds& kinds) {
  Puzzle p;
  p.size = spec.size;
  for (const Record& o : spec.obstacles) {
    if (o.kind == kGateKind || o.kind == kPedestrianKind) continue;
    p.walls.push_back(CoveredCells(kinds.ObstacleSize(o.kind), o.position, o.angle));
  }
  for (const Record& c : spec.cars)
    p.cars.push_back({CoveredCells(kinds.CarSize(c.kind), c.position, c.angle), NormalizeHeading(c.angle) % 180 != 0});
  return p;
}

Grid Puzzle::MakeGrid() const {
  Grid g(size);
  for (const BoardCells& w : walls) g.Fill(w, Grid::kWall);
  for (std::size_t i = 0; i < cars.size(); ++i) g.Fill(cars[i].cells, static_cast<std::int16_t>(i));
  return g;
}

namespace {
// Visits the car's cross-section swept from its leading edge to the board's edge, nearest
// first, until `visit` answers false; answers whether every cell was visited.
template <class Visit>
bool ForEachLaneCell(Vector2Int boardSize, const BoardCells& car, Vector2Int step, Visit visit) {
  const bool alongX = step.x != 0;
  const int dir = alongX ? step.x : step.y;
  const int from = alongX ? (dir > 0 ? car.max.x + 1 : car.min.x - 1) : (dir > 0 ? car.max.y + 1 : car.min.y - 1);
  const int end = alongX ? (dir > 0 ? boardSize.x : -1) : (dir > 0 ? boardSize.y : -1);
  const int lo = alongX ? car.min.y : car.min.x, hi = alongX ? car.max.y : car.max.x;
  for (int a = from; a != end; a += dir)
    for (int b = lo; b <= hi; ++b)
      if (!visit(alongX ? Vector2Int{a, b} : Vector2Int{b, a})) return false;
  return true;
}
}  // namespace

std::vector<Vector2Int> Lane(Vector2Int boardSize, const BoardCells& car, Vector2Int step) {
  std::vector<Vector2Int> lane;
  ForEachLaneCell(boardSize, car, step, [&](Vector2Int c) {
    lane.push_back(c);
    return true;
  });
  return lane;
}

Vector2Int FreeWay(const Grid& grid, const Piece& car, int carIndex) {
  const Vector2Int ways[2] = {car.alongX ? Vector2Int{1, 0} : Vector2Int{0, -1},
                              car.alongX ? Vector2Int{-1, 0} : Vector2Int{0, 1}};
  for (Vector2Int step : ways)
    if (ForEachLaneCell(grid.Size(), car.cells, step, [&](Vector2Int c) {
          const std::int16_t v = grid.At(c);
          return v == Grid::kFree || v == carIndex;
        }))
      return step;
  return {0, 0};
}

double Difficulty(int cars, int freeAtStart, int depth) {
  if (cars <= 0) return 0;
  const double locked = 1.0 - static_cast<double>(freeAtStart) / cars;
  return std::round((0.5 * cars + 2.0 * std::max(0, depth - 1) + 5.0 * locked) * 10.0) / 10.0;
}

Analysis Solve(const Puzzle& puzzle) {
  Analysis a;
  a.cars = static_cast<int>(puzzle.cars.size());
  Grid grid = puzzle.MakeGrid();
  std::vector<bool> gone(puzzle.cars.size(), false);
  std::vector<int> wave;
  for (;;) {
    wave.clear();
    for (int i = 0; i < a.cars; ++i) {
      const Piece& car = puzzle.cars[static_cast<std::size_t>(i)];
      if (!gone[static_cast<std::size_t>(i)] && FreeWay(grid, car, i) != Vector2Int{0, 0}) wave.push_back(i);
    }
    if (wave.empty()) break;
    if (a.depth == 0) a.freeAtStart = static_cast<int>(wave.size());
    ++a.depth;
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
