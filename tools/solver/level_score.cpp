/*
 * Measures a level by replaying the moves of a found win on a copy of the puzzle. ScoreLevel first
 * collects the pedestrian's cells and the gates, then walks through the moves, keeping the grid,
 * the moved cars and the list of departed cars in step. Along the way it groups departures into
 * waves and tests each leaving car's clear ways against the walk and the gates. The last wave is
 * then looked up on the grid saved from the start, and all the parts are weighted into one number.
 */
#include "tools/solver/level_score.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace solver {
namespace {
// Corners are inclusive: 0..2 and 2..3 share cell 2 and overlap, while 0..2 and 3..4 only touch
// and do not.
bool Overlaps(const BoardCells& a, const BoardCells& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

BoardCells Shifted(BoardCells c, Vector2Int by) {
  c.min += by;
  c.max += by;
  return c;
}

// Whether every way car `i` can leave by now meets one of `cells`; false when none is clear.
template <class Touches>
bool EveryClearWayTouches(const Grid& grid, const Piece& car, int i, Touches touches) {
  bool anyClear = false;
  for (Vector2Int step : Ways(car)) {
    if (!WayClear(grid, car, i, step)) continue;
    anyClear = true;
    // One clear way that avoids the cells is enough to say no, as the player could send the car
    // that way. Blocked ways are skipped and do not count for either answer.
    if (!touches(LaneRect(grid.Size(), car.cells, step))) return false;
  }
  return anyClear;
}
}  // namespace

std::vector<Vector2Int> PedestrianCells(const LevelLayout& layout) {
  std::vector<Vector2Int> cells;
  const auto add = [&cells](Vector2Int c) {
    if (std::find(cells.begin(), cells.end(), c) == cells.end()) cells.push_back(c);
  };
  const auto& w = layout.wayPoints;
  if (w.empty()) return cells;
  add(w.front());
  for (std::size_t i = 1; i < w.size(); ++i) {
    // Walked in a straight line: every cell the segment passes, sampled finely.
    const Vector2Int a = w[i - 1], b = w[i];
    // Four samples per cell of the longer axis. From (0, 0) to (3, 1) that is 12 steps, which
    // round to the cells (0, 0), (1, 0), (2, 1) and (3, 1). Two equal waypoints give 0 steps, so
    // the division below is not reached.
    const int steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)) * 4;
    for (int s = 1; s <= steps; ++s) {
      const double t = static_cast<double>(s) / steps;
      add({static_cast<int>(std::lround(a.x + (b.x - a.x) * t)), static_cast<int>(std::lround(a.y + (b.y - a.y) * t))});
    }
  }
  return cells;
}

std::vector<BoardCells> GateCells(const LevelLayout& layout, const Kinds& kinds) {
  std::vector<BoardCells> gates;
  for (const Record& o : layout.obstacles)
    if (o.kind == kGateKind) gates.push_back(CoveredCells(kinds.ObstacleSize(o.kind), o.position, o.angle));
  return gates;
}

LevelScore ScoreLevel(const LevelLayout& layout, const Kinds& kinds, const Puzzle& puzzle, const SearchResult& win) {
  LevelScore s;
  s.cars = static_cast<int>(puzzle.cars.size());
  if (!win.Solvable() || s.cars == 0) return s;
  s.bumps = win.bumps;
  const std::vector<Vector2Int> walk = PedestrianCells(layout);
  const std::vector<BoardCells> gates = GateCells(layout, kinds);
  const auto crossesWalk = [&walk](const BoardCells& lane) {
    return std::any_of(walk.begin(), walk.end(), [&lane](Vector2Int c) { return lane.Contains(c); });
  };
  const auto passesGate = [&gates](const BoardCells& lane) {
    return std::any_of(gates.begin(), gates.end(), [&lane](const BoardCells& g) { return Overlaps(lane, g); });
  };

  Puzzle now = puzzle;
  std::vector<bool> gone(puzzle.cars.size(), false);
  Grid grid;
  // Rebuilds the whole grid from now and gone, so it has to run after every change to either;
  // otherwise the next way checks would see old positions.
  const auto refill = [&] {
    grid.Reset(now.size);
    for (const BoardCells& w : now.walls) grid.Fill(w, Grid::kWall);
    for (std::size_t i = 0; i < now.cars.size(); ++i)
      if (!gone[i]) grid.Fill(now.cars[i].cells, static_cast<std::int16_t>(i));
  };
  refill();
  const Grid start = grid;
  for (int i = 0; i < s.cars; ++i)
    if (FreeWay(grid, puzzle.cars[static_cast<std::size_t>(i)], i) != Vector2Int{0, 0}) ++s.freeAtStart;

  // A wave is the cars that were all free when it began; a car freed by one of them, or a
  // bump, begins the next.
  std::vector<bool> freeAtWave(puzzle.cars.size(), false);
  std::vector<int> lastWave, wave;
  const auto closeWave = [&] {
    if (wave.empty()) return;
    s.freedPerWave.push_back(static_cast<int>(wave.size()));
    lastWave = wave;
    wave.clear();
  };
  for (const Move& m : win.moves) {
    const std::size_t c = static_cast<std::size_t>(m.car);
    if (c >= now.cars.size() || gone[c]) break;  // not a win of this board
    if (!m.leaves) {
      closeWave();
      now.cars[c].cells = Shifted(now.cars[c].cells, m.step * m.cells);
      refill();
      continue;
    }
    // Example: cars 0 and 1 are free and 0 frees 2. For the moves 0, 2, 1, car 2 was not free when
    // the wave began, so [0] closes; cars 1 and 2 are now both free and form the next wave, giving
    // {1, 2}.
    if (wave.empty() || !freeAtWave[c]) {
      closeWave();
      for (int i = 0; i < s.cars; ++i)
        freeAtWave[static_cast<std::size_t>(i)] =
            !gone[static_cast<std::size_t>(i)] && FreeWay(grid, now.cars[static_cast<std::size_t>(i)], i) != Vector2Int{0, 0};
    }
    wave.push_back(m.car);
    if (EveryClearWayTouches(grid, now.cars[c], m.car, crossesWalk)) ++s.crossings;
    if (EveryClearWayTouches(grid, now.cars[c], m.car, passesGate)) ++s.gates;
    gone[c] = true;
    refill();
  }
  closeWave();

  // Who stood in the last cars' ways at the start (the way each of them left by).
  std::vector<int> blockers;
  for (int car : lastWave) {
    // Always finds a move, because a car enters a wave only through one that leaves.
    const auto it = std::find_if(win.moves.begin(), win.moves.end(), [car](const Move& m) { return m.car == car && m.leaves; });
    const BoardCells lane = LaneRect(start.Size(), puzzle.cars[static_cast<std::size_t>(car)].cells, it->step);
    for (int y = lane.min.y; y <= lane.max.y; ++y)
      for (int x = lane.min.x; x <= lane.max.x; ++x) {
        const int v = start.At({x, y});
        if (v >= 0 && v != car && std::find(blockers.begin(), blockers.end(), v) == blockers.end()) blockers.push_back(v);
      }
  }
  s.lastBlockers = static_cast<int>(blockers.size());

  // Narrow waves (one car at a time) ask the player to find each next car.
  double narrow = 0;
  for (int n : s.freedPerWave) narrow += 1.0 / n;
  narrow /= std::max<std::size_t>(1, s.freedPerWave.size());
  const double locked = 1.0 - static_cast<double>(s.freeAtStart) / s.cars;
  // Eight cars, four free at the start, waves {4, 2, 1, 1} and one last blocker: narrow is 2.75 /
  // 4 = 0.6875 and locked 0.5, so 4 + 6 + 2.0625 + 2 + 1 = 15.0625, rounded to 15.1.
  const double raw = 0.5 * s.cars + 2.0 * std::max(0, s.Waves() - 1) + 3.0 * narrow + 4.0 * locked + 1.0 * s.lastBlockers +
                     2.0 * s.crossings + 1.5 * s.gates + 6.0 * s.bumps;
  s.score = std::round(raw * 10.0) / 10.0;
  return s;
}

}  // namespace solver
