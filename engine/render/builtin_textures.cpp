/*
 * Builds each texture in a function-local static on the first call, so later calls return the same
 * pointer, which the static keeps owning.
 */
#include "engine/render/builtin_textures.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {

Texture2D* SoftCircleTexture() {
  static std::unique_ptr<Texture2D> t = [] {
    constexpr int kSize = 64;
    auto tex = std::make_unique<Texture2D>(kSize, kSize);
    tex->name = "SoftCircle";
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.f - 1.f;
        float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.f - 1.f;
        float d = std::sqrt(dx * dx + dy * dy);
        // Full alpha out to d = 0.4, then a fade to zero at the rim: d = 0.7 gives 0.5, and the
        // corners, where d passes 1, clamp to 0.
        float a = std::clamp((1.f - d) / 0.6f, 0.f, 1.f);
        a = a * a * (3.f - 2.f * a);
        tex->SetPixel(x, y, 0xffffff00u | static_cast<std::uint32_t>(a * 255.f + 0.5f));
      }
    return tex;
  }();
  return t.get();
}

Texture2D* WhiteTexture() {
  static std::unique_ptr<Texture2D> t = [] {
    auto tex = std::make_unique<Texture2D>(1, 1);
    tex->name = "White";
    tex->SetPixel(0, 0, 0xffffffffu);
    return tex;
  }();
  return t.get();
}

}  // namespace engine
