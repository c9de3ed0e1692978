/*
 * Rasterises signed-distance shapes into one cell of an RGBA atlas. The sdf functions answer how
 * far a point is from a shape's edge, negative inside, and Paint turns that into pixel coverage.
 * Fill, Erase, Soft and Outlined all end in Paint, which blends over what is there, so the order
 * of calls decides what lies on top.
 */
#include "engine/ui/sprite_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/texture.h"

namespace engine {
namespace sdf {

float Circle(Vector2 p, Vector2 c, float r) { return glm::length(p - c) - r; }
float Box(Vector2 p, Vector2 c, Vector2 half, float radius) {
  // The box is shrunk by the radius and the final subtraction grows it back, which rounds the
  // corners without changing the outer size.
  Vector2 q = glm::abs(p - c) - half + Vector2(radius);
  return glm::length(glm::max(q, Vector2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}
float Segment(Vector2 p, Vector2 a, Vector2 b, float r) {
  Vector2 pa = p - a, ba = b - a;
  // Clamping the projection gives round caps at both ends. The ends must differ, as their squared
  // distance is the divisor.
  float h = Mathf::Clamp01(glm::dot(pa, ba) / glm::dot(ba, ba));
  return glm::length(pa - ba * h) - r;
}
// t is half the band's thickness: r 0.5 and t 0.1 cover radii 0.4 to 0.6.
float Ring(Vector2 p, Vector2 c, float r, float t) { return std::fabs(glm::length(p - c) - r) - t; }
float Triangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  Vector2 e0 = b - a, e1 = c - b, e2 = a - c, v0 = p - a, v1 = p - b, v2 = p - c;
  Vector2 pq0 = v0 - e0 * Mathf::Clamp01(glm::dot(v0, e0) / glm::dot(e0, e0));
  Vector2 pq1 = v1 - e1 * Mathf::Clamp01(glm::dot(v1, e1) / glm::dot(e1, e1));
  Vector2 pq2 = v2 - e2 * Mathf::Clamp01(glm::dot(v2, e2) / glm::dot(e2, e2));
  // The winding sign lets the corners come in either order. Below, d.x is the smallest squared
  // edge distance and d.y is positive only inside all three edges.
  float s = e0.x * e2.y - e0.y * e2.x > 0 ? 1.f : -1.f;
  Vector2 d = glm::min(glm::min(Vector2(glm::dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                                Vector2(glm::dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                       Vector2(glm::dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
  return -std::sqrt(d.x) * (d.y > 0 ? 1.f : -1.f);
}
float Star(Vector2 p, float r, float inner) {
  // Distance to a five-pointed star polygon, by its ten edges.
  float best = 1e9f;
  bool inside = false;
  Vector2 pts[10];
  for (int i = 0; i < 10; ++i) {
    float a = Mathf::PI / 2 + i * Mathf::PI / 5;
    float rr = i % 2 == 0 ? r : r * inner;
    pts[i] = {std::cos(a) * rr, std::sin(a) * rr};
  }
  for (int i = 0, j = 9; i < 10; j = i++) {
    Vector2 e = pts[j] - pts[i], w = p - pts[i];
    Vector2 b = w - e * Mathf::Clamp01(glm::dot(w, e) / glm::dot(e, e));
    best = std::min(best, glm::dot(b, b));
    // Even-odd test: each edge crossed by a ray towards +x flips the state, which also handles the
    // star's notches.
    if (((pts[i].y > p.y) != (pts[j].y > p.y)) &&
        (p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x))
      inside = !inside;
  }
  return (inside ? -1.f : 1.f) * std::sqrt(best);
}
float Heart(Vector2 p, Vector2 c, float s) {
  Vector2 q = (p - c) / s;
  float d = std::min({Circle(q, {-0.5f, 0.25f}, 0.55f), Circle(q, {0.5f, 0.25f}, 0.55f),
                      Triangle(q, {-1.f, 0.1f}, {1.f, 0.1f}, {0.f, -1.f})});
  // Scales back, since distances in q are s times too small and would blur or sharpen the edge.
  return d * s;
}
Vector2 Rotate(Vector2 p, float degrees) {
  float a = degrees * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
  // Turns the point clockwise, (1, 0) by 90 degrees going to (0, -1), so a shape sampled through
  // it appears turned counter-clockwise.
  return {c * p.x + s * p.y, -s * p.x + c * p.y};
}

}  // namespace sdf

void SpritePainter::Soft(const Sdf& sdf, const Color& c, float softness) {
  const float pixel = 2.f / (kCell - 4);
  // Paint's edge ramp is one pixel wide, so shrinking the distances stretches it to `softness`
  // units, centred on the edge. softness must not be zero.
  Fill([&](Vector2 p) { return sdf(p) * pixel / softness; }, c);
}

void SpritePainter::Outlined(const Sdf& sdf, const Color& fill, const Color& rim, float width) {
  Fill([&](Vector2 p) { return sdf(p) - width; }, rim);
  Fill(sdf, fill);
}

void SpritePainter::Paint(const Sdf& sdf, const Color& c, bool erase) {
  const float pixel = 2.f / (kCell - 4);  // one pixel in cell units (2 px margin)
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      // Samples pixel centres, with row 0 at the top of the cell. The first column lies at (0.5 -
      // 32) / 30 = -1.05, inside the margin.
      Vector2 p{(x + 0.5f - kCell * 0.5f) * pixel, (kCell * 0.5f - y - 0.5f) * pixel};
      // Coverage is 0.5 on the edge and reaches 1 or 0 half a pixel to either side.
      float cover = Mathf::Clamp01(0.5f - sdf(p) / pixel);
      if (cover <= 0.f) continue;
      std::uint8_t* px = &tex_.pixels[(static_cast<size_t>(oy_ + y) * SpritePainter::kAtlasSize + ox_ + x) * 4];
      float da = px[3] / 255.f;
      if (erase) {
        // Only alpha drops; the colour bytes stay.
        px[3] = static_cast<std::uint8_t>(da * (1.f - cover) * 255.f + 0.5f);
        continue;
      }
      // Colours are stored without alpha multiplied in, hence the division by oa below.
      // Half-covering white over opaque black gives oa 1 and a byte of 128.
      float a = c.a * cover, oa = a + da * (1.f - a);
      const float src[3] = {c.r, c.g, c.b};
      for (int k = 0; k < 3; ++k) {
        float dc = px[k] / 255.f;
        float v = oa > 0 ? (src[k] * a + dc * da * (1.f - a)) / oa : 0.f;
        px[k] = static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.f + 0.5f);
      }
      px[3] = static_cast<std::uint8_t>(oa * 255.f + 0.5f);
    }
}

}  // namespace engine
