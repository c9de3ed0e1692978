#pragma once
// The flying-coin page. Until it is built, the win particles only count.
class FlyCoinPage {
 public:
  static void PlayParticle() { ++particlesPlayed; }
  static inline int particlesPlayed = 0;
  static void Reset() { particlesPlayed = 0; }
};
