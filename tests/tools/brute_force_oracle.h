#pragma once
// An oracle for the position search, written apart from it and as plainly as possible: a
// grid of cells, a car driven cell by cell until the next cell is taken or off the board,
// and a breadth-first search over every position counting each swipe. Only for small
// boards: positions are kept whole in a std::map.
#include <deque>
#include <map>
#include <vector>

#include "tools/solver/level_solver.h"

namespace oracle {

struct Answer {
  bool solvable = false;
  int swipes = 0;  // the fewest swipes that empty the board
};

inline Answer FewestSwipes(const solver::Puzzle& p) {
  const int w = p.size.x, h = p.size.y, n = static_cast<int>(p.cars.size());
  // A car's place: how far its cells are shifted along its axis from where it started;
  // a shift of kGone marks a car that has left.
  constexpr int kGone = 1000;
  using State = std::vector<int>;
  auto cellsOf = [&](int i, int shift) {
    BoardCells c = p.cars[static_cast<std::size_t>(i)].cells;
    const Vector2Int d = p.cars[static_cast<std::size_t>(i)].alongX ? Vector2Int{shift, 0} : Vector2Int{0, shift};
    c.min += d;
    c.max += d;
    return c;
  };
  auto gridOf = [&](const State& s) {
    std::vector<int> grid(static_cast<std::size_t>(w * h), 0);
    auto fill = [&](const BoardCells& c) {
      for (int y = c.min.y; y <= c.max.y; ++y)
        for (int x = c.min.x; x <= c.max.x; ++x) grid[static_cast<std::size_t>(y * w + x)] = 1;
    };
    for (const BoardCells& wall : p.walls) fill(wall);
    for (int i = 0; i < n; ++i)
      if (s[static_cast<std::size_t>(i)] != kGone) fill(cellsOf(i, s[static_cast<std::size_t>(i)]));
    return grid;
  };
  std::map<State, int> seen;
  std::deque<State> queue;
  const State start(static_cast<std::size_t>(n), 0);
  seen[start] = 0;
  queue.push_back(start);
  while (!queue.empty()) {
    const State s = queue.front();
    queue.pop_front();
    const int swipes = seen[s];
    if (std::all_of(s.begin(), s.end(), [](int v) { return v == kGone; })) return {true, swipes};
    std::vector<int> grid = gridOf(s);
    for (int i = 0; i < n; ++i) {
      if (s[static_cast<std::size_t>(i)] == kGone) continue;
      // Lift the car off the grid, then drive it one cell at a time each way.
      const BoardCells own = cellsOf(i, s[static_cast<std::size_t>(i)]);
      for (int y = own.min.y; y <= own.max.y; ++y)
        for (int x = own.min.x; x <= own.max.x; ++x) grid[static_cast<std::size_t>(y * w + x)] = 0;
      for (int dir : {-1, 1}) {
        int shift = s[static_cast<std::size_t>(i)];
        bool left = false;
        for (;;) {
          const BoardCells c = cellsOf(i, shift + dir);
          bool offBoard = false, blocked = false;
          for (int y = c.min.y; y <= c.max.y; ++y)
            for (int x = c.min.x; x <= c.max.x; ++x) {
              if (x < 0 || y < 0 || x >= w || y >= h) offBoard = true;
              else if (grid[static_cast<std::size_t>(y * w + x)]) blocked = true;
            }
          if (blocked) break;
          if (offBoard) {
            left = true;
            break;
          }
          shift += dir;
        }
        if (!left && shift == s[static_cast<std::size_t>(i)]) continue;
        State next = s;
        next[static_cast<std::size_t>(i)] = left ? kGone : shift;
        if (seen.emplace(next, swipes + 1).second) queue.push_back(next);
      }
      for (int y = own.min.y; y <= own.max.y; ++y)
        for (int x = own.min.x; x <= own.max.x; ++x) grid[static_cast<std::size_t>(y * w + x)] = 1;
    }
  }
  return {false, 0};
}

}  // namespace oracle
