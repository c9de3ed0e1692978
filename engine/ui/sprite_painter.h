#pragma once
// Drawing into one cell of the UI sprite atlas (engine/ui/ui_sprites.h): signed-distance
// shapes in cell units (-1..1, y up; negative inside) and a painter that fills, erases,
// softens and outlines them with antialiased edges over what the cell holds.
#include <functional>

#include "engine/core/math.h"

namespace engine {

class Texture2D;

namespace sdf {
float Circle(Vector2 p, Vector2 c, float r);
float Box(Vector2 p, Vector2 c, Vector2 half, float radius = 0.f);
float Segment(Vector2 p, Vector2 a, Vector2 b, float r);
float Ring(Vector2 p, Vector2 c, float r, float t);
float Triangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c);
// A five-pointed star of outer radius r, its inner corners at r * inner.
float Star(Vector2 p, float r, float inner);
float Heart(Vector2 p, Vector2 c, float s);
Vector2 Rotate(Vector2 p, float degrees);
}  // namespace sdf

using Sdf = std::function<float(Vector2)>;

class SpritePainter {
 public:
  static constexpr int kAtlasSize = 512;
  static constexpr int kCell = 64;

  SpritePainter(Texture2D& tex, int ox, int oy) : tex_(tex), ox_(ox), oy_(oy) {}
  void Fill(const Sdf& sdf, const Color& c) { Paint(sdf, c, false); }
  void Erase(const Sdf& sdf) { Paint(sdf, {}, true); }
  // A fill whose edge fades out over `softness` cell units (drop shadows).
  void Soft(const Sdf& sdf, const Color& c, float softness);
  // A fill with a darker rim around it.
  void Outlined(const Sdf& sdf, const Color& fill, const Color& rim, float width = 0.07f);

 private:
  void Paint(const Sdf& sdf, const Color& c, bool erase);
  Texture2D& tex_;
  int ox_, oy_;
};

}  // namespace engine
