#pragma once
// Where content sits inside a rectangle (text alignment, layout child alignment).
namespace engine {

enum class TextAnchor {
  UpperLeft = 0, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

// 0, 0.5 or 1 along x (left to right) and along y (bottom to top).
inline float AnchorX(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }
inline float AnchorY(TextAnchor a) { return 1.f - (static_cast<int>(a) / 3) * 0.5f; }

}  // namespace engine
