#include "tools/solver/hint_finder.h"

#include <algorithm>

namespace solver {

bool HintFinder::SolvableWithout(const Puzzle& position, std::size_t car, const SearchLimits& limits) {
  rest_.size = position.size;
  rest_.walls.assign(position.walls.begin(), position.walls.end());
  rest_.cars.clear();
  for (std::size_t i = 0; i < position.cars.size(); ++i)
    if (i != car) rest_.cars.push_back(position.cars[i]);
  return rest_.cars.empty() || search_.Solve(rest_, limits).Solvable();
}

Hint HintFinder::Find(const Puzzle& position, std::span<const Vector2Int> walk, const SearchLimits& limits) {
  position.FillGrid(grid_);
  const auto meetsWalk = [&walk](const BoardCells& lane) {
    return std::any_of(walk.begin(), walk.end(), [&lane](Vector2Int c) { return lane.Contains(c); });
  };
  // First the cars whose way out stays clear of the walk, then (only if none of them
  // keeps the board) those whose way meets it.
  for (const bool acrossWalk : {false, true}) {
    for (std::size_t i = 0; i < position.cars.size(); ++i) {
      const Piece& car = position.cars[i];
      for (const Vector2Int step : Ways(car)) {
        if (!WayClear(grid_, car, static_cast<int>(i), step)) continue;
        if (meetsWalk(LaneRect(position.size, car.cells, step)) != acrossWalk) continue;
        if (SolvableWithout(position, i, limits)) return {static_cast<int>(i), step, true, acrossWalk};
        break;  // its other way leaves the same board behind
      }
    }
  }
  // No car can leave now and keep the board: the shortest win begins with a bump.
  const SearchResult& win = search_.Solve(position, limits);
  if (const Move* first = win.FirstMove()) return {first->car, first->step, first->leaves, false};
  return {};
}

}  // namespace solver
