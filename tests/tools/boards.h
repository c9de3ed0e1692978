#pragma once
// Small hand-made positions several tool tests play on.
#include "tools/solver/level_layout.h"
#include "tools/solver/level_solver.h"

namespace toolstest {

inline BoardCells Cell(int x, int y) { return {{x, y}, {x, y}}; }

// The smallest board the wave rule called stuck that can be won: car 0 slides right one
// cell, against car 1, and that frees car 3's way up; then 2, 1 and 0 follow.
inline solver::Puzzle SixBySeven() {
  solver::Puzzle p;
  p.size = {6, 7};
  p.walls = {Cell(0, 2), Cell(4, 1), Cell(5, 4), Cell(1, 6)};
  p.cars = {{{{1, 2}, {2, 2}}, true}, {{{4, 2}, {4, 3}}, false}, {{{2, 4}, {4, 4}}, true}, {{{1, 4}, {1, 5}}, false}};
  return p;
}

// A barrel above a 1x2 car whose way down waits for the car across it.
inline solver::LevelLayout ChainOfTwo() { return {{4, 5}, {{1, {1, 0}, 0}}, {{0, {1, 1}, 0}, {0, {2, 3}, 90}}, {}}; }

}  // namespace toolstest
