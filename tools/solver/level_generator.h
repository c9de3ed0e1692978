#pragma once
// Makes a new level for a board size and car count: obstacles and the pedestrian's lane
// first, then cars one by one, each placed where its own way off the board is clear.
// Removing the cars in the reverse order of placing therefore always empties the board,
// and preferring spots in other cars' ways builds chains of blocking cars. Several
// attempts are made and the one nearest the targets is kept; the solver measures them.
// With bumps, knots that need a planned bump are laid first and the cars after them; an
// attempt counts only when the exact search finds exactly that many bumps in its shortest
// win. The result depends only on the options (the seed feeds the one random source).
#include <cstdint>
#include <string>

#include "tools/solver/level_solver.h"
#include "tools/solver/position_search.h"
#include "tools/solver/level_layout.h"

namespace solver {

struct GenerateOptions {
  Vector2Int size{6, 6};
  int cars = 8;
  std::uint64_t seed = 1;
  int depth = 0;          // wanted length of the longest blocking chain; 0: as deep as it comes
  int obstacles = 0;      // obstacles of kinds 0..8 (gates included)
  bool pedestrian = false;
  // Planned bumps the shortest win must need (each a knot of four cars and four barrels
  // that the cars placed after it hide); 0: every car leaves in one swipe.
  int bumps = 0;
  int attempts = 12;
  std::size_t maxStates = 200'000;  // for the exact search that checks each attempt
};

struct Generated {
  LevelLayout layout;
  Analysis analysis;
  SearchResult search;  // the exact search's verdict on the level
  std::string error;  // set when no attempt placed every car
};

Generated Generate(const GenerateOptions& options, const Kinds& kinds);
// "size 2x2 is outside 4x4 .. 30x30 (...)": the board sizes the level loader accepts.
std::string SizeLimitsText(Vector2Int size);

}  // namespace solver
