#pragma once
// An oracle for the position search, written apart from it and as plainly as possible: a
// grid of cells, a car driven cell by cell until the next cell is taken or off the board,
// and a breadth-first search over every position counting each swipe. Only for small
// boards: positions are kept whole in a std::map.
#include <algorithm>
#include <deque>
#include <map>
#include <vector>

#include "tools/solver/level_solver.h"
#include "tools/solver/position_search.h"

namespace oracle {

struct Answer {
  bool solvable = false;
  int swipes = 0;  // the fewest swipes that empty the board
};

// A car's place: how far its cells are shifted along its axis from where it started; a
// shift of kGone marks a car that has left.
constexpr int kGone = 1000;
using State = std::vector<int>;

class Board {
 public:
  explicit Board(const solver::Puzzle& p) : p_(p) {}

  BoardCells CellsOf(int i, int shift) const {
    BoardCells c = p_.cars[static_cast<std::size_t>(i)].cells;
    const Vector2Int d = p_.cars[static_cast<std::size_t>(i)].alongX ? Vector2Int{shift, 0} : Vector2Int{0, shift};
    c.min += d;
    c.max += d;
    return c;
  }

  // Drives car i of `s` one cell at a time by `dir` (-1 or +1 along its axis): its new
  // shift, or kGone when it rolled off the board.
  int Drive(const State& s, int i, int dir) const {
    const int w = p_.size.x, h = p_.size.y;
    std::vector<int> grid(static_cast<std::size_t>(w * h), 0);
    auto fill = [&](const BoardCells& c) {
      for (int y = c.min.y; y <= c.max.y; ++y)
        for (int x = c.min.x; x <= c.max.x; ++x) grid[static_cast<std::size_t>(y * w + x)] = 1;
    };
    for (const BoardCells& wall : p_.walls) fill(wall);
    for (int j = 0; j < static_cast<int>(s.size()); ++j)
      if (j != i && s[static_cast<std::size_t>(j)] != kGone) fill(CellsOf(j, s[static_cast<std::size_t>(j)]));
    for (int shift = s[static_cast<std::size_t>(i)];; shift += dir) {
      const BoardCells c = CellsOf(i, shift + dir);
      bool offBoard = false, blocked = false;
      for (int y = c.min.y; y <= c.max.y; ++y)
        for (int x = c.min.x; x <= c.max.x; ++x) {
          if (x < 0 || y < 0 || x >= w || y >= h) offBoard = true;
          else if (grid[static_cast<std::size_t>(y * w + x)]) blocked = true;
        }
      if (blocked) return shift;
      if (offBoard) return kGone;
    }
  }

  Answer FewestSwipes() const {
    const int n = static_cast<int>(p_.cars.size());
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
      for (int i = 0; i < n; ++i) {
        if (s[static_cast<std::size_t>(i)] == kGone) continue;
        for (int dir : {-1, 1}) {
          const int to = Drive(s, i, dir);
          if (to == s[static_cast<std::size_t>(i)]) continue;
          State next = s;
          next[static_cast<std::size_t>(i)] = to;
          if (seen.emplace(next, swipes + 1).second) queue.push_back(next);
        }
      }
    }
    return {false, 0};
  }

  // Whether `moves` is a line of play that empties the board, each move arriving where it
  // says (off the board, or that many cells on).
  bool Replays(const std::vector<solver::Move>& moves) const {
    State s(p_.cars.size(), 0);
    for (const solver::Move& m : moves) {
      if (m.car < 0 || m.car >= static_cast<int>(s.size()) || s[static_cast<std::size_t>(m.car)] == kGone) return false;
      const int dir = m.step.x + m.step.y;  // +1 toward larger x or y
      const int to = Drive(s, m.car, dir);
      if (m.leaves != (to == kGone)) return false;
      if (!m.leaves && std::abs(to - s[static_cast<std::size_t>(m.car)]) != m.cells) return false;
      s[static_cast<std::size_t>(m.car)] = to;
    }
    return std::all_of(s.begin(), s.end(), [](int v) { return v == kGone; });
  }

 private:
  const solver::Puzzle& p_;
};

}  // namespace oracle
