#pragma once
// Scene-wide lighting: one directional light plus ambient, and the blob shadows.
#include "engine/core/math.h"

namespace engine {

struct RenderSettings {
  // Direction the light travels (from the sun towards the ground), world space.
  static inline Vector3 lightDirection{-0.35f, -1.f, 0.45f};
  static inline Color lightColor{1.f, 0.97f, 0.9f, 1.f};
  static inline float lightIntensity = 0.75f;
  static inline Color ambientLight{0.45f, 0.47f, 0.52f, 1.f};
  // Blob shadows are drawn on this ground height, this dark at their centre.
  static inline float shadowGroundHeight = 0.f;
  static inline float shadowStrength = 0.35f;
};

}  // namespace engine
