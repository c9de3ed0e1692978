#pragma once
// How hard a level plays, from what the solver finds along its shortest win: the waves
// of cars that can leave together, how many each wave frees, how many cars stand in the
// way of the last ones, the cars that must drive across the pedestrian's path or through
// a gate to leave, and the planned bumps. One number orders the levels; the parts say why.
#include <vector>

#include "tools/solver/level_layout.h"
#include "tools/solver/level_solver.h"
#include "tools/solver/position_search.h"

namespace solver {

struct LevelScore {
  int cars = 0;
  int freeAtStart = 0;
  std::vector<int> freedPerWave;  // cars leaving in each wave of the win, in order
  int lastBlockers = 0;   // distinct cars standing in the ways of the last wave's cars at the start
  int crossings = 0;      // cars whose every clear way out crosses the pedestrian's path
  int gates = 0;          // cars whose every clear way out passes a gate
  int bumps = 0;          // planned bumps of the shortest win
  double score = 0;       // 0 for a board with no win

  int Waves() const { return static_cast<int>(freedPerWave.size()); }
};

// The cells the pedestrian walks over, there and back along its waypoints (empty when
// the level has no walker).
std::vector<Vector2Int> PedestrianCells(const LevelLayout& layout);
// The cells of the level's gates.
std::vector<BoardCells> GateCells(const LevelLayout& layout, const Kinds& kinds);

// Replays `win` (the search's moves on `puzzle`) and measures it. An unsolved search
// scores 0 with only the cars counted.
LevelScore ScoreLevel(const LevelLayout& layout, const Kinds& kinds, const Puzzle& puzzle, const SearchResult& win);

}  // namespace solver
