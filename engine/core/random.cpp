#include "engine/core/random.h"

#include <random>

namespace engine {
namespace {
std::mt19937_64& Generator() {
  static std::mt19937_64 e(Random::kDefaultSeed);
  return e;
}
}  // namespace

void Random::InitState(std::uint64_t seed) { Generator().seed(seed); }
std::uint64_t Random::NextBits() { return Generator()(); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Multiply-shift maps 64 random bits onto the span without modulo bias worth noticing.
  unsigned __int128 m = static_cast<unsigned __int128>(NextBits()) * span;
  // Added in 64 bits: the offset alone may exceed an int when the span is wider than INT_MAX.
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(m >> 64));
}

float Random::value() {
  // 24 bits: every result is exact in float and 1 is reachable.
  return static_cast<float>(NextBits() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

}  // namespace engine
