#pragma once
// The shipped kind table's footprints (obstacles 0..9, cars 1x2, 1x3, 1x4) and the
// generator's options.
#include "tools/solver/level_generator.h"
#include "tools/solver/level_layout.h"

namespace toolstest {

inline solver::Kinds TestKinds() {
  solver::Kinds k;
  k.obstacleSizes = {{1, 1}, {1, 1}, {1, 2}, {2, 2}, {1, 1}, {1, 3}, {2, 1}, {2, 3}, {3, 3}, {1, 1}};
  k.carSizes = {{1, 2}, {1, 3}, {1, 4}};
  return k;
}

inline solver::GenerateOptions Options(Vector2Int size, int cars, int obstacles, bool pedestrian, std::uint64_t seed,
                                       int bumps = 0) {
  solver::GenerateOptions o;
  o.size = size;
  o.cars = cars;
  o.obstacles = obstacles;
  o.pedestrian = pedestrian;
  o.seed = seed;
  o.bumps = bumps;
  return o;
}

}  // namespace toolstest
