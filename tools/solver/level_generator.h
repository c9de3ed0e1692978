#pragma once
// Makes a new level for a board size and car count: obstacles and the pedestrian's lane
// first, then cars one by one, each placed where its own way off the board is clear.
// Removing the cars in the reverse order of placing therefore always empties the board,
// and preferring spots in other cars' ways builds chains of blocking cars. Several
// attempts are made and the one nearest the targets is kept; the solver measures them.
// The result depends only on the options (the seed feeds the one random source).
#include <cstdint>
#include <string>

#include "tools/solver/level_solver.h"
#include "tools/solver/level_layout.h"

namespace solver {

struct GenerateOptions {
  Vector2Int size{6, 6};
  int cars = 8;
  std::uint64_t seed = 1;
  int depth = 0;          // wanted length of the longest blocking chain; 0: as deep as it comes
  int obstacles = 0;      // obstacles of kinds 0..8 (gates included)
  bool pedestrian = false;
  int attempts = 12;
};

struct Generated {
  LevelLayout layout;
  Analysis analysis;
  std::string error;  // set when no attempt placed every car
};

Generated Generate(const GenerateOptions& options, const Kinds& kinds);

}  // namespace solver
