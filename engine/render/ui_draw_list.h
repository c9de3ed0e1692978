#pragma once
// What the UI hands the renderer each frame: textured, coloured triangles in screen
// pixels (origin bottom-left, y up), in drawing order. The UI module fills the list; the
// renderer draws it after the 3D scene, and screenshots include it.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/screen.h"
#include "engine/render/texture.h"

namespace engine {

struct UiVertex {
  Vector2 position;  // screen pixels
  Vector2 uv;
  std::uint32_t rgba;  // 0xRRGGBBAA
};

struct UiDrawCommand {
  const Texture2D* texture = nullptr;  // nullptr: plain colour
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

class UiDrawList {
 public:
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<UiDrawCommand> commands;

  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
  // A quad from its four corners (bottom-left, bottom-right, top-right, top-left) and
  // the uv rectangle (u0, v0 at the top-left, u1, v1 at the bottom-right).
  void AddQuad(const Vector2 corners[4], const Vector4& uv, std::uint32_t rgba, const Texture2D* texture) {
    std::uint32_t base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({corners[0], {uv.x, uv.w}, rgba});
    vertices.push_back({corners[1], {uv.z, uv.w}, rgba});
    vertices.push_back({corners[2], {uv.z, uv.y}, rgba});
    vertices.push_back({corners[3], {uv.x, uv.y}, rgba});
    if (commands.empty() || commands.back().texture != texture) {
      commands.push_back({texture, static_cast<std::uint32_t>(indices.size()), 0});
    }
    const std::uint32_t q[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    indices.insert(indices.end(), q, q + 6);
    commands.back().indexCount += 6;
  }
};

inline std::uint32_t PackRGBA(const Color& c) {
  auto b = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  return (b(c.r) << 24) | (b(c.g) << 16) | (b(c.b) << 8) | b(c.a);
}

// The UI registers one source; the renderer calls it once per rendered frame.
class UiDrawSource {
 public:
  static void Set(std::function<void(UiDrawList&)> fill) { Fill() = std::move(fill); }
  static std::function<void(UiDrawList&)>& Fill() {
    static std::function<void(UiDrawList&)> f;
    return f;
  }
};

}  // namespace engine
