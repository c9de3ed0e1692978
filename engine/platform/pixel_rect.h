#pragma once
// A rectangle of whole pixels in GL's orientation (origin bottom-left), [x0, x1) x [y0, y1):
// the part of the frame that changed, so that a frame redraws and shows only that part.
#include <algorithm>

namespace engine {

struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  static PixelRect Whole(int width, int height) { return {0, 0, width, height}; }
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  int Width() const { return x1 - x0; }
  int Height() const { return y1 - y0; }
  bool Covers(const PixelRect& o) const { return o.Empty() || (x0 <= o.x0 && y0 <= o.y0 && x1 >= o.x1 && y1 >= o.y1); }

  // The smallest rectangle holding both.
  PixelRect United(const PixelRect& o) const {
    if (o.Empty()) return *this;
    if (Empty()) return o;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  // The part inside [0, width) x [0, height).
  PixelRect ClampedTo(int width, int height) const {
    PixelRect r{std::max(x0, 0), std::max(y0, 0), std::min(x1, width), std::min(y1, height)};
    return r.Empty() ? PixelRect{} : r;
  }
  bool operator==(const PixelRect&) const = default;
};

}  // namespace engine
