#pragma once
// The screen in pixels: the window's drawable size, or the headless screen size.
#include "engine/core/math.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  bool Contains(const Vector2& p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

struct Screen {
  static inline int width = 1280;
  static inline int height = 720;
  static inline float dpi = 96.f;
  static inline bool fullScreen = false;
  // Area not covered by a notch or rounded corners; the full screen on desktop unless set.
  static inline Rect safeAreaOverride{};
  static Rect safeArea() {
    if (safeAreaOverride.width > 0 && safeAreaOverride.height > 0) return safeAreaOverride;
    return {0, 0, static_cast<float>(width), static_cast<float>(height)};
  }
};

}  // namespace engine
