#pragma once
// The one seedable source of randomness; everything random in the game draws from it.
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Random {
 public:
  // What the program seeds with unless told otherwise (`--seed`).
  static constexpr std::uint64_t kDefaultSeed = 0x5eedULL;
  static void InitState(std::uint64_t seed);
  // Integer in [min, max); answers min when max <= min.
  static int Range(int min, int maxExclusive);
  // Float in [min, max], both ends included.
  static float Range(float min, float max);
  // Float in [0, 1].
  static float value();
  static Vector2 insideUnitCircle();
  static std::uint64_t NextBits();
};

}  // namespace engine
