/*
 * Draws the UI's pictures in code and serves them as sprites. A shape is a function giving the
 * signed distance from a point to its edge, negative inside; std::min of two shapes joins them and
 * std::max keeps their overlap. Painter turns such functions into antialiased pixels of one atlas
 * cell, layer over layer, so the order of the calls in an entry decides what covers what.
 * SpriteAtlas runs the icon entries and then the emoji entries, one cell each, and the UiSprites
 * functions read from the single atlas, which is built on first use.
 */
#include "engine/ui/ui_sprites.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/sprite_asset.h"

namespace engine {
namespace {

// Also the row stride in Painter::Paint, so the texture must be created at this width. 512 / 64
// gives 8 cells a row and 64 in all; the 27 icons and 20 emoji take 47 of them.
constexpr int kAtlasSize = 512;
// The borders in the entries are plain pixel counts chosen for this cell size, so they have to
// change with it.
constexpr int kCell = 64;

using Sdf = std::function<float(Vector2)>;

// ---- signed distances, in cell units (-1..1, y up) ----
float Circle(Vector2 p, Vector2 c, float r) { return glm::length(p - c) - r; }
// The half extents include the rounding: the box is shrunk by radius, measured, and grown again.
// With half and radius both 0.97 the inner box is a single point, and the result is a circle of
// radius 0.97.
float Box(Vector2 p, Vector2 c, Vector2 half, float radius = 0.f) {
  Vector2 q = glm::abs(p - c) - half + Vector2(radius);
  return glm::length(glm::max(q, Vector2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}
// A line with round ends: p is projected onto a-b, the position is clamped to the ends, and r is
// the half thickness. The two ends must differ, or the division is by zero.
float Segment(Vector2 p, Vector2 a, Vector2 b, float r) {
  Vector2 pa = p - a, ba = b - a;
  float h = Mathf::Clamp01(glm::dot(pa, ba) / glm::dot(ba, ba));
  return glm::length(pa - ba * h) - r;
}
float Ring(Vector2 p, Vector2 c, float r, float t) { return std::fabs(glm::length(p - c) - r) - t; }
// The vector d carries two minimums at once: x is the smallest squared distance to an edge, y the
// smallest side value. The point is inside only if all three side values are positive. The factor
// s flips them for the opposite winding, so corners may be given in either order.
float Triangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  Vector2 e0 = b - a, e1 = c - b, e2 = a - c, v0 = p - a, v1 = p - b, v2 = p - c;
  Vector2 pq0 = v0 - e0 * Mathf::Clamp01(glm::dot(v0, e0) / glm::dot(e0, e0));
  Vector2 pq1 = v1 - e1 * Mathf::Clamp01(glm::dot(v1, e1) / glm::dot(e1, e1));
  Vector2 pq2 = v2 - e2 * Mathf::Clamp01(glm::dot(v2, e2) / glm::dot(e2, e2));
  float s = e0.x * e2.y - e0.y * e2.x > 0 ? 1.f : -1.f;
  Vector2 d = glm::min(glm::min(Vector2(glm::dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                                Vector2(glm::dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                       Vector2(glm::dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
  return -std::sqrt(d.x) * (d.y > 0 ? 1.f : -1.f);
}
float Star(Vector2 p, float r, float inner) {
  // Distance to a five-pointed star polygon, by its ten edges.
  float best = 1e9f;
  // Flipped for each edge that a ray from p towards +x crosses; an odd number of crossings means p
  // is inside.
  bool inside = false;
  Vector2 pts[10];
  for (int i = 0; i < 10; ++i) {
    float a = Mathf::PI / 2 + i * Mathf::PI / 5;
    // Even points lie on the outer radius and odd ones on the inner, starting with a tip straight
    // up. For r 0.85 and inner 0.45 the notches sit at about 0.38.
    float rr = i % 2 == 0 ? r : r * inner;
    pts[i] = {std::cos(a) * rr, std::sin(a) * rr};
  }
  for (int i = 0, j = 9; i < 10; j = i++) {
    Vector2 e = pts[j] - pts[i], w = p - pts[i];
    Vector2 b = w - e * Mathf::Clamp01(glm::dot(w, e) / glm::dot(e, e));
    best = std::min(best, glm::dot(b, b));
    // The edge must have one end above p.y and the other not, which also keeps the divisor below
    // from being zero.
    if (((pts[i].y > p.y) != (pts[j].y > p.y)) &&
        (p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x))
      inside = !inside;
  }
  return (inside ? -1.f : 1.f) * std::sqrt(best);
}
// The shape is measured at unit size, then the distance is multiplied by s. Without that a heart
// of size 0.2 would report distances five times too large, and its edge would be too sharp to
// antialias.
float Heart(Vector2 p, Vector2 c, float s) {
  Vector2 q = (p - c) / s;
  float d = std::min({Circle(q, {-0.5f, 0.25f}, 0.55f), Circle(q, {0.5f, 0.25f}, 0.55f),
                      Triangle(q, {-1.f, 0.1f}, {1.f, 0.1f}, {0.f, -1.f})});
  return d * s;
}
Vector2 Rotate(Vector2 p, float degrees) {
  float a = degrees * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
  return {c * p.x + s * p.y, -s * p.x + c * p.y};
}

// ---- painting into one cell ----
class Painter {
 public:
  // The pair ox, oy is the cell's first pixel in the atlas. The whole cell must lie inside the
  // texture, since Paint computes pixel addresses from it directly.
  Painter(Texture2D& tex, int ox, int oy) : tex_(tex), ox_(ox), oy_(oy) {}
  void Fill(const Sdf& sdf, const Color& c) { Paint(sdf, c, false); }
  void Erase(const Sdf& sdf) { Paint(sdf, {}, true); }
  // A fill whose edge fades out over `softness` cell units (drop shadows).
  void Soft(const Sdf& sdf, const Color& c, float softness) {
    // Paint divides by this same pixel size, so the two cancel and coverage becomes 0.5 - sdf /
    // softness. With softness 0.5 the fade runs from full at 0.25 inside the edge to nothing at
    // 0.25 outside.
    const float pixel = 2.f / (kCell - 4);
    Fill([&](Vector2 p) { return sdf(p) * pixel / softness; }, c);
  }
  // A fill with a darker rim around it.
  void Outlined(const Sdf& sdf, const Color& fill, const Color& rim, float width = 0.07f) {
    // The rim is the whole shape grown by width and goes first; the fill then covers all but the
    // outer band. The picture therefore reaches width further out than sdf alone, which counts
    // towards the cell's limits.
    Fill([&](Vector2 p) { return sdf(p) - width; }, rim);
    Fill(sdf, fill);
  }

 private:
  void Paint(const Sdf& sdf, const Color& c, bool erase) {
    const float pixel = 2.f / (kCell - 4);  // one pixel in cell units (2 px margin)
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        // Samples pixel centres and flips y, so row 0 is the top of the picture. One unit is 30
        // pixels, and the outermost centres lie at -1.05 and 1.05, slightly beyond the nominal
        // range.
        Vector2 p{(x + 0.5f - kCell * 0.5f) * pixel, (kCell * 0.5f - y - 0.5f) * pixel};
        // Coverage falls from 1 to 0 across one pixel centred on the edge: a distance of 0 gives
        // 0.5, half a pixel inside gives 1, half a pixel outside gives 0.
        float cover = Mathf::Clamp01(0.5f - sdf(p) / pixel);
        if (cover <= 0.f) continue;
        std::uint8_t* px = &tex_.pixels[(static_cast<size_t>(oy_ + y) * kAtlasSize + ox_ + x) * 4];
        float da = px[3] / 255.f;
        if (erase) {
          // Erasing lowers alpha alone and leaves the colour bytes, so a partly erased edge keeps
          // its hue.
          px[3] = static_cast<std::uint8_t>(da * (1.f - cover) * 255.f + 0.5f);
          continue;
        }
        // Source-over blending with colour that is not premultiplied, hence the division by oa
        // below. Painting at alpha 0.5 over a pixel of alpha 0.5 gives oa 0.75, with the new
        // colour weighted 2/3 and the old one 1/3.
        float a = c.a * cover, oa = a + da * (1.f - a);
        const float src[3] = {c.r, c.g, c.b};
        for (int k = 0; k < 3; ++k) {
          float dc = px[k] / 255.f;
          // Over an empty pixel da is 0 and the result is exactly the source colour, whatever was
          // stored there. The test covers a fully transparent source on an empty pixel, where oa
          // is 0.
          float v = oa > 0 ? (src[k] * a + dc * da * (1.f - a)) / oa : 0.f;
          px[k] = static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.f + 0.5f);
        }
        px[3] = static_cast<std::uint8_t>(oa * 255.f + 0.5f);
      }
  }
  Texture2D& tex_;
  int ox_, oy_;
};

const Color kWhite{1, 1, 1}, kDark{0.22f, 0.14f, 0.08f}, kGold{1.f, 0.8f, 0.15f}, kGoldDark{0.85f, 0.55f, 0.05f},
    kRed{0.9f, 0.2f, 0.2f}, kGray{0.55f, 0.58f, 0.62f}, kGreen{0.25f, 0.75f, 0.3f}, kBlue{0.35f, 0.65f, 1.f},
    kFace{1.f, 0.84f, 0.25f}, kFaceRim{0.85f, 0.55f, 0.1f}, kPink{1.f, 0.45f, 0.55f};

// Meant to be called last in an entry, so that the bar lies over the icon.
void Slash(Painter& p) { p.Fill([](Vector2 q) { return Segment(q, {-0.8f, -0.8f}, {0.8f, 0.8f}, 0.1f); }, kRed); }

void Speaker(Painter& p, const Color& c) {
  p.Fill([](Vector2 q) {
    return std::min(Box(q, {-0.55f, 0}, {0.17f, 0.22f}), Triangle(q, {-0.5f, 0}, {-0.05f, 0.55f}, {-0.05f, -0.55f}));
  }, c);
}
void Note(Painter& p, const Color& c) {
  p.Fill([](Vector2 q) {
    return std::min({Circle(q, {-0.3f, -0.5f}, 0.25f), Segment(q, {-0.1f, -0.5f}, {-0.1f, 0.65f}, 0.07f),
                     Segment(q, {-0.1f, 0.65f}, {0.45f, 0.35f}, 0.09f)});
  }, c);
}
// The screen is a hole rather than a colour, so whatever is behind the icon shows through. It sits
// 0.05 above the middle, leaving a band of 0.22 below it and 0.12 above.
void Phone(Painter& p, const Color& c) {
  p.Fill([](Vector2 q) { return Box(q, {0, 0}, {0.3f, 0.55f}, 0.1f); }, c);
  p.Erase([](Vector2 q) { return Box(q, {0, 0.05f}, {0.2f, 0.38f}, 0.03f); });
}
void Arrow(Painter& p, float degrees) {
  p.Fill([degrees](Vector2 q) {
    Vector2 r = Rotate(q, degrees);
    return std::min({Segment(r, {-0.6f, 0}, {0.5f, 0}, 0.12f), Segment(r, {0.55f, 0}, {0.1f, 0.45f}, 0.12f),
                     Segment(r, {0.55f, 0}, {0.1f, -0.45f}, 0.12f)});
  }, kWhite);
}

// ---- faces ----
void Face(Painter& p, const Color& face = kFace, const Color& rim = kFaceRim) {
  p.Outlined([](Vector2 q) { return Circle(q, {0, 0}, 0.86f); }, face, rim);
}
void Eyes(Painter& p, float r = 0.11f, float y = 0.2f) {
  p.Fill([=](Vector2 q) { return std::min(Circle(q, {-0.33f, y}, r), Circle(q, {0.33f, y}, r)); }, kDark);
}
// A mouth arc: smile (curving up) or frown.
void Mouth(Painter& p, bool smile, float width = 0.45f, float y = -0.25f) {
  p.Fill([=](Vector2 q) {
    // The mouth is a piece of a ring whose centre is above the mouth for a smile and below it for
    // a frown. With the defaults, a smile has its centre at 0.02 and its lowest point near -0.43.
    Vector2 c = smile ? Vector2(0, y + width * 0.6f) : Vector2(0, y - width * 0.9f);
    float ring = Ring(q, c, width, 0.065f);
    // Negative on the side to keep, so the std::max below cuts the ring there. For the default
    // smile only what lies below about -0.18 remains.
    float keep = smile ? q.y - (c.y - width * 0.45f) : (c.y + width * 0.45f) - q.y;
    return std::max(ring, keep);
  }, kDark);
}
void ClosedEyes(Painter& p, bool happy) {
  for (float x : {-0.33f, 0.33f})
    p.Fill([=](Vector2 q) {
      // Happy eyes keep the upper half of a small ring and the others the lower half. The centres
      // differ so that both arcs end up near eye height: the first peaks at 0.26, the second
      // bottoms out at 0.14.
      Vector2 c{x, happy ? 0.12f : 0.28f};
      float keep = happy ? c.y - q.y : q.y - c.y;
      return std::max(Ring(q, c, 0.14f, 0.05f), keep);
    }, kDark);
}
void Brows(Painter& p, bool angry) {
  float s = angry ? -1.f : 1.f;
  p.Fill([=](Vector2 q) {
    return std::min(Segment(q, {-0.5f, 0.42f + 0.1f * s}, {-0.18f, 0.42f - 0.1f * s}, 0.05f),
                    Segment(q, {0.5f, 0.42f + 0.1f * s}, {0.18f, 0.42f - 0.1f * s}, 0.05f));
  }, kDark);
}
// A circle of radius s with a triangle on top whose tip is 2.2 s above the centre. For s 0.13 the
// tip is about 0.29 higher than c, so c is the heavy end and not the middle of the drop.
void Drop(Painter& p, Vector2 c, float s) {
  p.Fill([=](Vector2 q) {
    return std::min(Circle(q, c, s), Triangle(q, c + Vector2(-s * 0.95f, s * 0.3f), c + Vector2(s * 0.95f, s * 0.3f),
                                              c + Vector2(0, s * 2.2f)));
  }, kBlue);
}

// One picture: its lookup name, the function that paints it into a fresh cell, and its 9-slice
// border in pixels. The border stays zero for pictures that are not sliced.
struct Entry {
  const char* name;
  std::function<void(Painter&)> draw;
  Vector4 border{0, 0, 0, 0};
};

// Pictures are placed in list order, but callers find these by name, so the order is free. The
// plain white one uses a half size of 1.1 because pixel centres reach 1.05; a box of 1.0 would
// leave the outer pixels empty.
std::vector<Entry> IconEntries() {
  return {
      {"white", [](Painter& p) { p.Fill([](Vector2 q) { return Box(q, {0, 0}, {1.1f, 1.1f}); }, kWhite); }},
      {"circle", [](Painter& p) { p.Fill([](Vector2 q) { return Circle(q, {0, 0}, 0.95f); }, kWhite); }},
      {"panel", [](Painter& p) { p.Fill([](Vector2 q) { return Box(q, {0, 0}, {0.97f, 0.97f}, 0.5f); }, kWhite); },
       {22, 22, 22, 22}},
      // Full round ends when 9-sliced: the borders are half the cell.
      {"pill", [](Painter& p) { p.Fill([](Vector2 q) { return Box(q, {0, 0}, {0.97f, 0.97f}, 0.97f); }, kWhite); },
       {31, 31, 31, 31}},
      // A blurred rounded rectangle, 9-sliced, drawn dark behind panels and buttons.
      {"shadow", [](Painter& p) { p.Soft([](Vector2 q) { return Box(q, {0, 0}, {0.45f, 0.45f}, 0.2f); }, kWhite, 0.5f); },
       {31, 31, 31, 31}},
      {"replay", [](Painter& p) {
         p.Fill([](Vector2 q) {
           // Three quarters of a ring, open at the upper right, with an arrow head at its end.
           float arc = std::max(Ring(q, {0, 0}, 0.55f, 0.13f), std::min(q.x, q.y) > 0.f ? 1.f : -1.f);
           // The arrow head is joined after the quadrant is cut from the ring, since it stands in
           // that very quadrant and would be cut away too.
           return std::min(arc, Triangle(q, {0.2f, 0.95f}, {0.2f, 0.15f}, {0.68f, 0.55f}));
         }, kWhite);
       }},
      // A speech bubble with its tail at the bottom centre.
      {"bubble", [](Painter& p) {
         p.Outlined([](Vector2 q) {
           return std::min(Box(q, {0, 0.12f}, {0.82f, 0.72f}, 0.35f), Triangle(q, {-0.25f, -0.5f}, {0.25f, -0.5f}, {0, -0.92f}));
         }, kWhite, Color(0.2f, 0.22f, 0.3f), 0.06f);
       }},
      {"coin", [](Painter& p) {
         p.Outlined([](Vector2 q) { return Circle(q, {0, 0}, 0.82f); }, kGold, kGoldDark, 0.1f);
         p.Fill([](Vector2 q) { return Ring(q, {0, 0}, 0.6f, 0.05f); }, kGoldDark);
         p.Fill([](Vector2 q) { return Star(q, 0.42f, 0.45f); }, kGoldDark);
       }},
      {"video", [](Painter& p) {
         p.Fill([](Vector2 q) {
           return std::min(Box(q, {-0.2f, 0}, {0.55f, 0.42f}, 0.12f), Triangle(q, {0.3f, 0}, {0.9f, 0.42f}, {0.9f, -0.42f}));
         }, kWhite);
         // Cuts the play mark out of the camera body as a transparent hole, so it must follow the
         // fill.
         p.Erase([](Vector2 q) { return Triangle(q, {-0.4f, 0.22f}, {-0.4f, -0.22f}, {0.0f, 0}); });
       }},
      {"gift", [](Painter& p) {
         p.Fill([](Vector2 q) { return Box(q, {0, -0.3f}, {0.72f, 0.52f}, 0.05f); }, kRed);
         p.Fill([](Vector2 q) { return Box(q, {0, 0.32f}, {0.85f, 0.16f}, 0.05f); }, Color(0.75f, 0.12f, 0.15f));
         // The ribbon comes after the box and the lid, because it runs over both.
         p.Fill([](Vector2 q) { return Box(q, {0, -0.15f}, {0.12f, 0.68f}); }, kGold);
         p.Fill([](Vector2 q) {
           return std::min(Ring(q, {-0.25f, 0.68f}, 0.18f, 0.06f), Ring(q, {0.25f, 0.68f}, 0.18f, 0.06f));
         }, kGold);
       }},
      {"settings", [](Painter& p) {
         p.Fill([](Vector2 q) {
           float d = Circle(q, {0, 0}, 0.6f);
           // Rotating the sample point instead of the box yields eight teeth from one definition.
           // Each spans 0.52 to 0.92 from the centre, so its foot is sunk into the disc of radius
           // 0.6 and leaves no gap.
           for (int i = 0; i < 8; ++i) d = std::min(d, Box(Rotate(q, i * 45.f), {0, 0.72f}, {0.14f, 0.2f}, 0.04f));
           return d;
         }, kGray);
         p.Erase([](Vector2 q) { return Circle(q, {0, 0}, 0.26f); });
       }},
      {"close", [](Painter& p) {
         p.Fill([](Vector2 q) {
           return std::min(Segment(q, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.14f), Segment(q, {-0.6f, 0.6f}, {0.6f, -0.6f}, 0.14f));
         }, kWhite);
       }},
      {"arrow_right", [](Painter& p) { Arrow(p, 0.f); }},
      {"arrow_left", [](Painter& p) { Arrow(p, 180.f); }},
      {"arrow_up", [](Painter& p) { Arrow(p, -90.f); }},
      {"arrow_down", [](Painter& p) { Arrow(p, 90.f); }},
      {"check", [](Painter& p) {
         p.Fill([](Vector2 q) {
           return std::min(Segment(q, {-0.6f, 0}, {-0.15f, -0.45f}, 0.14f), Segment(q, {-0.15f, -0.45f}, {0.65f, 0.5f}, 0.14f));
         }, kGreen);
       }},
      {"lock", [](Painter& p) {
         // Keeps only the part of the ring above 0.1. The body painted next reaches up to 0.15 and
         // hides the cut ends.
         p.Fill([](Vector2 q) { return std::max(Ring(q, {0, 0.2f}, 0.36f, 0.1f), 0.1f - q.y); }, kGray);
         p.Fill([](Vector2 q) { return Box(q, {0, -0.3f}, {0.6f, 0.45f}, 0.1f); }, kGold);
         // The keyhole is erased last; done before the body, it would be painted over.
         p.Erase([](Vector2 q) { return std::min(Circle(q, {0, -0.2f}, 0.12f), Box(q, {0, -0.4f}, {0.05f, 0.15f})); });
       }},
      {"star", [](Painter& p) { p.Outlined([](Vector2 q) { return Star(q, 0.85f, 0.45f); }, kGold, kGoldDark, 0.05f); }},
      {"hand", [](Painter& p) {
         p.Outlined([](Vector2 q) {
           return std::min({Box(q, {0.05f, -0.4f}, {0.4f, 0.38f}, 0.2f), Segment(q, {-0.15f, -0.1f}, {-0.15f, 0.75f}, 0.13f),
                            Segment(q, {0.1f, -0.1f}, {0.1f, 0.15f}, 0.12f), Segment(q, {0.33f, -0.15f}, {0.33f, 0.08f}, 0.11f),
                            Segment(q, {-0.38f, -0.4f}, {-0.6f, -0.05f}, 0.12f)});
         }, Color(1.f, 0.86f, 0.72f), kDark, 0.06f);
       }},
      {"shop", [](Painter& p) {
         p.Fill([](Vector2 q) { return std::max(Ring(q, {0, 0.3f}, 0.32f, 0.08f), 0.3f - q.y); }, Color(0.8f, 0.45f, 0.1f));
         p.Fill([](Vector2 q) { return Box(q, {0, -0.28f}, {0.7f, 0.58f}, 0.12f); }, Color(1.f, 0.6f, 0.15f));
       }},
      {"sound_on", [](Painter& p) {
         Speaker(p, kWhite);
         p.Fill([](Vector2 q) {
           float arcs = std::min(Ring(q, {-0.05f, 0}, 0.38f, 0.07f), Ring(q, {-0.05f, 0}, 0.68f, 0.07f));
           // Limits the two rings to a wedge opening to the right from their common centre, about
           // 42 degrees up and down, which leaves sound waves in front of the speaker.
           return std::max(arcs, std::fabs(q.y) - (q.x + 0.05f) * 0.9f);
         }, kWhite);
       }},
      {"sound_off", [](Painter& p) {
         Speaker(p, kGray);
         p.Fill([](Vector2 q) {
           return std::min(Segment(q, {0.2f, -0.3f}, {0.75f, 0.3f}, 0.08f), Segment(q, {0.2f, 0.3f}, {0.75f, -0.3f}, 0.08f));
         }, kRed);
       }},
      {"music_on", [](Painter& p) { Note(p, kWhite); }},
      {"music_off", [](Painter& p) {
         Note(p, kGray);
         Slash(p);
       }},
      {"vibration_on", [](Painter& p) {
         Phone(p, kWhite);
         p.Fill([](Vector2 q) {
           return std::min({Segment(q, {-0.5f, 0.3f}, {-0.62f, 0.1f}, 0.05f), Segment(q, {-0.62f, 0.1f}, {-0.5f, -0.1f}, 0.05f),
                            Segment(q, {-0.5f, -0.1f}, {-0.62f, -0.3f}, 0.05f), Segment(q, {0.5f, 0.3f}, {0.62f, 0.1f}, 0.05f),
                            Segment(q, {0.62f, 0.1f}, {0.5f, -0.1f}, 0.05f), Segment(q, {0.5f, -0.1f}, {0.62f, -0.3f}, 0.05f)});
         }, kWhite);
       }},
      {"vibration_off", [](Painter& p) {
         Phone(p, kGray);
         Slash(p);
       }},
  };
}

// The order here is the emoji's index, which texts use in their sprite tags and callers pass to
// Emoji. Add new ones at the end; inserting or moving one changes what existing indices show.
std::vector<Entry> EmojiEntries() {
  return {
      {"happy", [](Painter& p) { Face(p); Eyes(p); Mouth(p, true); }},
      {"laughing", [](Painter& p) {
         Face(p);
         ClosedEyes(p, true);
         // The lower half of a disc, cut flat at -0.12, makes the open mouth.
         p.Fill([](Vector2 q) { return std::max(Circle(q, {0, -0.12f}, 0.45f), q.y + 0.12f); }, kDark);
         // Clipped to a circle of 0.43, a little smaller than the mouth's 0.45, so a thin dark
         // edge remains around the tongue.
         p.Fill([](Vector2 q) { return std::max(Circle(q, {0, -0.5f}, 0.2f), Circle(q, {0, -0.12f}, 0.43f)); }, kPink);
       }},
      {"angry", [](Painter& p) { Face(p); Brows(p, true); Eyes(p, 0.1f, 0.15f); Mouth(p, false, 0.35f, -0.35f); }},
      {"sleepy", [](Painter& p) {
         Face(p);
         ClosedEyes(p, false);
         p.Fill([](Vector2 q) { return Ring(q, {0.05f, -0.4f}, 0.1f, 0.04f); }, kDark);
         p.Fill([](Vector2 q) {
           return std::min({Segment(q, {0.45f, 0.85f}, {0.75f, 0.85f}, 0.04f), Segment(q, {0.75f, 0.85f}, {0.45f, 0.55f}, 0.04f),
                            Segment(q, {0.45f, 0.55f}, {0.75f, 0.55f}, 0.04f)});
         }, kBlue);
       }},
      {"neutral", [](Painter& p) {
         Face(p);
         Eyes(p);
         p.Fill([](Vector2 q) { return Segment(q, {-0.3f, -0.35f}, {0.3f, -0.35f}, 0.06f); }, kDark);
       }},
      {"horn", [](Painter& p) {
         p.Outlined([](Vector2 q) {
           return std::min({Triangle(q, {0.1f, 0}, {0.8f, 0.6f}, {0.8f, -0.6f}), Box(q, {-0.3f, 0}, {0.45f, 0.12f}),
                            Circle(q, {-0.75f, 0}, 0.2f)});
         }, kGold, kGoldDark, 0.06f);
         p.Fill([](Vector2 q) { return std::max(Ring(q, {0.8f, 0}, 0.2f, 0.04f), -q.x + 0.85f); }, kDark);
       }},
      {"heart_eyes", [](Painter& p) {
         Face(p);
         p.Fill([](Vector2 q) { return std::min(Heart(q, {-0.33f, 0.22f}, 0.2f), Heart(q, {0.33f, 0.22f}, 0.2f)); }, kRed);
         Mouth(p, true);
       }},
      {"cool", [](Painter& p) {
         Face(p);
         p.Fill([](Vector2 q) {
           return std::min({Box(q, {-0.33f, 0.2f}, {0.24f, 0.14f}, 0.06f), Box(q, {0.33f, 0.2f}, {0.24f, 0.14f}, 0.06f),
                            Segment(q, {-0.1f, 0.27f}, {0.1f, 0.27f}, 0.04f)});
         }, Color(0.08f, 0.08f, 0.1f));
         Mouth(p, true, 0.35f);
       }},
      {"wink", [](Painter& p) {
         Face(p);
         p.Fill([](Vector2 q) { return Circle(q, {-0.33f, 0.2f}, 0.11f); }, kDark);
         p.Fill([](Vector2 q) { return Segment(q, {0.2f, 0.2f}, {0.48f, 0.2f}, 0.05f); }, kDark);
         Mouth(p, true);
       }},
      {"surprised", [](Painter& p) {
         Face(p);
         Eyes(p, 0.13f, 0.22f);
         p.Fill([](Vector2 q) { return Circle(q, {0, -0.4f}, 0.2f); }, kDark);
       }},
      {"tongue", [](Painter& p) {
         Face(p);
         Eyes(p);
         Mouth(p, true);
         // The flat top at -0.38 falls within the stroke of the smile, which at its lowest runs
         // from about -0.37 to -0.50, so the tongue appears to hang from the mouth.
         p.Fill([](Vector2 q) { return std::max(Circle(q, {0.05f, -0.5f}, 0.17f), q.y + 0.38f); }, kPink);
       }},
      {"sweat", [](Painter& p) {
         Face(p);
         Eyes(p);
         p.Fill([](Vector2 q) { return Segment(q, {-0.3f, -0.35f}, {0.3f, -0.3f}, 0.06f); }, kDark);
         Drop(p, {0.6f, 0.35f}, 0.13f);
       }},
      {"dizzy", [](Painter& p) {
         Face(p);
         for (float x : {-0.33f, 0.33f})
           p.Fill([=](Vector2 q) {
             return std::min(Segment(q, {x - 0.12f, 0.08f}, {x + 0.12f, 0.32f}, 0.05f),
                             Segment(q, {x - 0.12f, 0.32f}, {x + 0.12f, 0.08f}, 0.05f));
           }, kDark);
         p.Fill([](Vector2 q) { return Ring(q, {0, -0.4f}, 0.14f, 0.05f); }, kDark);
       }},
      {"crying", [](Painter& p) {
         Face(p);
         ClosedEyes(p, false);
         Mouth(p, false, 0.35f, -0.35f);
         Drop(p, {-0.36f, -0.05f}, 0.1f);
         Drop(p, {0.36f, -0.05f}, 0.1f);
       }},
      {"furious", [](Painter& p) {
         Face(p, Color(0.95f, 0.35f, 0.25f), Color(0.7f, 0.15f, 0.1f));
         Brows(p, true);
         Eyes(p, 0.1f, 0.15f);
         p.Fill([](Vector2 q) { return Box(q, {0, -0.4f}, {0.3f, 0.1f}, 0.05f); }, kDark);
       }},
      {"scared", [](Painter& p) {
         Face(p, Color(0.8f, 0.88f, 1.f), Color(0.45f, 0.55f, 0.8f));
         p.Fill([](Vector2 q) { return std::min(Circle(q, {-0.33f, 0.2f}, 0.17f), Circle(q, {0.33f, 0.2f}, 0.17f)); }, kWhite);
         // Small pupils over the white discs painted just before; in the other order the whites
         // would cover them.
         Eyes(p, 0.07f, 0.2f);
         p.Fill([](Vector2 q) { return Box(q, {0, -0.4f}, {0.28f, 0.14f}, 0.1f); }, kDark);
       }},
      {"kiss", [](Painter& p) {
         Face(p);
         ClosedEyes(p, true);
         p.Fill([](Vector2 q) { return Ring(q, {0, -0.35f}, 0.1f, 0.05f); }, kDark);
         p.Fill([](Vector2 q) { return Heart(q, {0.55f, -0.45f}, 0.16f); }, kRed);
       }},
      {"star_eyes", [](Painter& p) {
         Face(p);
         p.Fill([](Vector2 q) {
           // Star is always centred on the origin, so the sample point is shifted instead:
           // subtracting an eye's position moves the star there.
           return std::min(Star(q - Vector2(-0.33f, 0.2f), 0.22f, 0.45f), Star(q - Vector2(0.33f, 0.2f), 0.22f, 0.45f));
         }, kGoldDark);
         Mouth(p, true);
       }},
      {"sad", [](Painter& p) { Face(p); Eyes(p); Mouth(p, false, 0.35f, -0.35f); }},
      {"sick", [](Painter& p) {
         Face(p, Color(0.6f, 0.85f, 0.45f), Color(0.3f, 0.6f, 0.2f));
         ClosedEyes(p, false);
         p.Fill([](Vector2 q) { return Segment(q, {-0.3f, -0.38f}, {0.3f, -0.32f}, 0.06f); }, Color(0.2f, 0.35f, 0.15f));
       }},
  };
}

// Owns the texture and the sprites, while the two assets serve for lookup. Members are destroyed
// in reverse order, so the assets go first, then the sprites, then the texture the sprites point
// to.
struct SpriteAtlas {
  std::unique_ptr<Texture2D> texture;
  std::vector<std::unique_ptr<Sprite>> sprites;
  SpriteAsset icons, emoji;

  SpriteAtlas() {
    texture = std::make_unique<Texture2D>(kAtlasSize, kAtlasSize);
    texture->name = "UI sprites";
    // Gives unpainted pixels white colour bytes without touching alpha. Linear filtering mixes in
    // the colour of neighbours even where they are transparent, and dark ones would put a dark
    // fringe around light icons.
    for (size_t i = 0; i < texture->pixels.size(); i += 4)
      texture->pixels[i] = texture->pixels[i + 1] = texture->pixels[i + 2] = 255;
    int cell = 0;
    auto add = [&](const Entry& e, SpriteAsset& into) {
      const int perRow = kAtlasSize / kCell;
      // A picture that finds no free cell is logged and skipped, and the rest of the build goes
      // on. The counter is shared by both sets.
      if (cell >= perRow * perRow) {
        Debug::LogError(Str("UiSprites: the atlas is full; \"", e.name, "\" is left out"));
        return;
      }
      // Cells fill row by row: number 10 is column 2 of row 1, so its first pixel is 128, 64.
      int ox = (cell % perRow) * kCell, oy = (cell / perRow) * kCell;
      ++cell;
      Painter painter(*texture, ox, oy);
      e.draw(painter);
      auto sp = std::make_unique<Sprite>();
      sp->name = e.name;
      sp->texture = texture.get();
      // One pixel is left off on each side, giving 62 by 62, so that filtering at the sprite's
      // edge does not reach into the next cell. This is why a border of 31 is exactly half.
      sp->rect = {static_cast<float>(ox + 1), static_cast<float>(oy + 1), kCell - 2.f, kCell - 2.f};
      sp->border = e.border;
      // Has to come before the move below, which empties sp. The sprite itself stays at the same
      // address while the vector grows, so the pointer given here remains good.
      into.Add(sp.get(), e.name);
      sprites.push_back(std::move(sp));
    };
    for (const Entry& e : IconEntries()) add(e, icons);
    for (const Entry& e : EmojiEntries()) add(e, emoji);
    // Called once, after the last pixel has been written.
    texture->MarkChanged();
  }
};

// The first call paints the whole atlas and so costs far more than later ones. The object then
// lives until the program ends, and the pointers handed out below remain its property: callers
// must not delete them.
SpriteAtlas& LoadedAtlas() {
  static SpriteAtlas atlas;
  return atlas;
}

}  // namespace

// Icons are searched first, so an icon would hide an emoji of the same name. Every failed lookup
// logs again, which matters for a caller that asks each frame.
Sprite* UiSprites::Get(std::string_view name) {
  SpriteAtlas& a = LoadedAtlas();
  int i = a.icons.IndexOf(name);
  if (i >= 0) return a.icons.Get(i);
  i = a.emoji.IndexOf(name);
  if (i >= 0) return a.emoji.Get(i);
  Debug::LogError(Str("UiSprites: no sprite named \"", name, "\""));
  return nullptr;
}

Sprite* UiSprites::Emoji(int index) { return LoadedAtlas().emoji.Get(index); }
int UiSprites::EmojiCount() { return LoadedAtlas().emoji.count(); }
const SpriteAsset& UiSprites::EmojiAsset() { return LoadedAtlas().emoji; }
const SpriteAsset& UiSprites::Icons() { return LoadedAtlas().icons; }
Texture2D* UiSprites::Atlas() { return LoadedAtlas().texture.get(); }

}  // namespace engine
