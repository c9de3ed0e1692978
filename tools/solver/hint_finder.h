#pragma once
// The hint: a car the player can send off the lot now, chosen so that the board stays
// solvable after it has left, and so that its way out avoids the cells the pedestrian is
// walking (when any car can). When no car can leave now without losing the board (it needs
// a planned bump first), the hint is the first move of the shortest win instead.
#include <span>

#include "tools/solver/level_solver.h"
#include "tools/solver/position_search.h"

namespace solver {

struct Hint {
  int car = -1;              // an index into the position's cars; -1: no hint (a lost board)
  Vector2Int step{0, 0};     // the way to send it
  bool leaves = false;       // false for a planned bump (the car stops against another)
  bool crossesWalk = false;  // its way out meets the walk (no car that avoids it keeps the board)
  bool Found() const { return car >= 0; }
};

// Keeps its search and scratch boards between calls, so asking again and again allocates
// only when a bigger position comes along.
class HintFinder {
 public:
  // `position`: the cars where they stand now; `walk`: the cells the pedestrian is on or
  // walking to. A car whose way out meets `walk` is picked only when no other keeps the
  // board solvable.
  Hint Find(const Puzzle& position, std::span<const Vector2Int> walk = {}, const SearchLimits& limits = {});

 private:
  bool SolvableWithout(const Puzzle& position, std::size_t car, const SearchLimits& limits);
  PositionSearch search_;
  Puzzle rest_;
  Grid grid_;
};

}  // namespace solver
