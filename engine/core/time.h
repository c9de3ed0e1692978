#pragma once
// Frame and physics-step time, written by the frame loop and read by everyone.
#include <cstdint>

namespace engine {

struct Time {
  static inline float deltaTime = 0.f;          // scaled; the physics step inside fixed steps
  static inline float unscaledDeltaTime = 0.f;
  static inline float fixedDeltaTime = 0.02f;
  static inline float fixedUnscaledDeltaTime = 0.02f;
  static inline float timeScale = 1.f;          // 0 stops scaled time and fixed steps
  static inline double time = 0.0;              // scaled seconds since start
  static inline double unscaledTime = 0.0;
  static inline double fixedTime = 0.0;
  static inline double realtimeSinceStartup = 0.0;
  static inline std::uint64_t frameCount = 0;
  static inline bool inFixedTimeStep = false;
  static inline float maximumDeltaTime = 1.f / 3.f;  // bounds the fixed steps of one frame

  static void Reset();
};

}  // namespace engine
