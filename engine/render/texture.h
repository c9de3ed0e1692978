#pragma once
// CPU-side images. The renderer uploads a texture to the GPU when first drawn and again
// whenever its version changes; headless runs never upload anything.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/screen.h"

namespace engine {

class Texture2D : public Object {
 public:
  Texture2D(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}
  int width, height;
  std::vector<std::uint8_t> pixels;  // RGBA8, row 0 at the top
  bool filterLinear = true;
  // Bump after changing pixels so the renderer uploads again.
  std::uint64_t version = 1;
  void MarkChanged() { ++version; }
  void SetPixel(int x, int y, std::uint32_t rgba) {
    std::uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = rgba >> 24;
    p[1] = (rgba >> 16) & 0xff;
    p[2] = (rgba >> 8) & 0xff;
    p[3] = rgba & 0xff;
  }
};

// A region of a texture. `rect` is in texture pixels (origin top-left).
class Sprite : public Object {
 public:
  Texture2D* texture = nullptr;
  Rect rect{};
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.f;
  // Left, bottom, right, top edges in pixels that a 9-sliced image keeps unscaled.
  Vector4 border{0, 0, 0, 0};
  // Normalised texture coordinates of the rect: u0, v0 (top-left), u1, v1 (bottom-right).
  Vector4 uv() const {
    if (!texture) return {0, 0, 1, 1};
    return {rect.x / texture->width, rect.y / texture->height, rect.xMax() / texture->width,
            rect.yMax() / texture->height};
  }
};

}  // namespace engine
