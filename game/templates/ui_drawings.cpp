/*
 * Holds the painting recipes for the game's icons and emoji and registers them with UiSprites
 * under their names. A recipe calls Fill, Outlined and Erase on a painter, and each call works
 * over what the earlier ones left, so their order is part of the drawing. Shapes are signed
 * distances, negative inside, on a canvas running from about -1 to 1 with Y up: std::min joins
 * shapes, and std::max keeps only what they share. Small helpers draw the pieces that several
 * recipes use, such as the face, eyes and mouth.
 */
#include "game/templates/ui_drawings.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/sprite_painter.h"
#include "engine/ui/ui_sprites.h"

using namespace engine;
using namespace engine::sdf;

namespace {

const Color kWhite{1, 1, 1}, kDark{0.22f, 0.14f, 0.08f}, kGold{1.f, 0.8f, 0.15f}, kGoldDark{0.85f, 0.55f, 0.05f},
    kRed{0.9f, 0.2f, 0.2f}, kGray{0.55f, 0.58f, 0.62f}, kGreen{0.25f, 0.75f, 0.3f}, kBlue{0.35f, 0.65f, 1.f},
    kFace{1.f, 0.84f, 0.25f}, kFaceRim{0.85f, 0.55f, 0.1f}, kPink{1.f, 0.45f, 0.55f};

// Must be painted last, since it crosses the whole glyph and would otherwise be covered by it.
void Slash(SpritePainter& p) { p.Fill([](Vector2 q) { return Segment(q, {-0.8f, -0.8f}, {0.8f, 0.8f}, 0.1f); }, kRed); }

// Joins the magnet box to a cone whose tip, at x -0.5, lies inside the box, so the two read as one
// shape. Box takes half extents here: this one spans x -0.72 to -0.38.
void Speaker(SpritePainter& p, const Color& c) {
  p.Fill([](Vector2 q) {
    return std::min(Box(q, {-0.55f, 0}, {0.17f, 0.22f}), Triangle(q, {-0.5f, 0}, {-0.05f, 0.55f}, {-0.05f, -0.55f}));
  }, c);
}
void Note(SpritePainter& p, const Color& c) {
  p.Fill([](Vector2 q) {
    return std::min({Circle(q, {-0.3f, -0.5f}, 0.25f), Segment(q, {-0.1f, -0.5f}, {-0.1f, 0.65f}, 0.07f),
                     Segment(q, {-0.1f, 0.65f}, {0.45f, 0.35f}, 0.09f)});
  }, c);
}
void Phone(SpritePainter& p, const Color& c) {
  p.Fill([](Vector2 q) { return Box(q, {0, 0}, {0.3f, 0.55f}, 0.1f); }, c);
  // Cuts the screen out of everything painted so far, so the phone has to come before any mark
  // that crosses it, such as the slash of "vibration_off".
  p.Erase([](Vector2 q) { return Box(q, {0, 0.05f}, {0.2f, 0.38f}, 0.03f); });
}
// Turns the sample point and not the shape, so the arrow appears turned the other way. With -90
// the point (0, 0.55) is read as (0.55, 0), the tip of the right-pointing arrow, and the result
// points up.
void Arrow(SpritePainter& p, float degrees) {
  p.Fill([degrees](Vector2 q) {
    Vector2 r = Rotate(q, degrees);
    return std::min({Segment(r, {-0.6f, 0}, {0.5f, 0}, 0.12f), Segment(r, {0.55f, 0}, {0.1f, 0.45f}, 0.12f),
                     Segment(r, {0.55f, 0}, {0.1f, -0.45f}, 0.12f)});
  }, kWhite);
}

// ---- faces ----
void Face(SpritePainter& p, const Color& face = kFace, const Color& rim = kFaceRim) {
  // An opaque disc, so it has to be the first call of a face; features painted earlier would
  // disappear under it.
  p.Outlined([](Vector2 q) { return Circle(q, {0, 0}, 0.86f); }, face, rim);
}
// The eyes sit at x -0.33 and 0.33. The recipes that draw their own eyes repeat these numbers, so
// moving them here means moving them there too.
void Eyes(SpritePainter& p, float r = 0.11f, float y = 0.2f) {
  p.Fill([=](Vector2 q) { return std::min(Circle(q, {-0.33f, y}, r), Circle(q, {0.33f, y}, r)); }, kDark);
}
// A mouth arc: smile (curving up) or frown.
void Mouth(SpritePainter& p, bool smile, float width = 0.45f, float y = -0.25f) {
  p.Fill([=](Vector2 q) {
    // `width` is the radius of the ring that the mouth is cut from. A smile takes the bottom of a
    // ring centred above `y`, a frown the top of one centred below it. With the defaults the
    // smile's centre is at y 0.02 and its lowest point at -0.43.
    Vector2 c = smile ? Vector2(0, y + width * 0.6f) : Vector2(0, y - width * 0.9f);
    float ring = Ring(q, c, width, 0.065f);
    // Negative on the side to keep, so std::max trims the ring to an arc. The default smile keeps
    // what lies below y -0.1825; a frown of width 0.35 at -0.35 keeps what lies above about -0.51.
    float keep = smile ? q.y - (c.y - width * 0.45f) : (c.y + width * 0.45f) - q.y;
    return std::max(ring, keep);
  }, kDark);
}
void ClosedEyes(SpritePainter& p, bool happy) {
  for (float x : {-0.33f, 0.33f})
    p.Fill([=](Vector2 q) {
      // Happy eyes keep the upper half of a ring centred at 0.12, peaking at 0.26; the others keep
      // the lower half of one centred at 0.28, with the lowest point at 0.14. The shifted centres
      // hold both kinds near the open eyes' height of 0.2.
      Vector2 c{x, happy ? 0.12f : 0.28f};
      float keep = happy ? c.y - q.y : q.y - c.y;
      return std::max(Ring(q, c, 0.14f, 0.05f), keep);
    }, kDark);
}
void Brows(SpritePainter& p, bool angry) {
  float s = angry ? -1.f : 1.f;
  p.Fill([=](Vector2 q) {
    return std::min(Segment(q, {-0.5f, 0.42f + 0.1f * s}, {-0.18f, 0.42f - 0.1f * s}, 0.05f),
                    Segment(q, {0.5f, 0.42f + 0.1f * s}, {0.18f, 0.42f - 0.1f * s}, 0.05f));
  }, kDark);
}
// `c` is the centre of the round part, not of the whole drop: with radius `s` it reaches s below
// and 2.2s above. The triangle's base corners, 0.95s out and 0.3s up, lie almost on the circle, so
// the sides run on smoothly.
void Drop(SpritePainter& p, Vector2 c, float s) {
  p.Fill([=](Vector2 q) {
    return std::min(Circle(q, c, s), Triangle(q, c + Vector2(-s * 0.95f, s * 0.3f), c + Vector2(s * 0.95f, s * 0.3f),
                                              c + Vector2(0, s * 2.2f)));
  }, kBlue);
}

// Each entry pairs a name with a recipe that draws the icon from scratch. The "on" and "off" icons
// of a setting share one glyph helper, white when on, gray with a red mark when off.
std::vector<SpriteDrawing> IconDrawings() {
  return {
      {"replay", [](SpritePainter& p) {
         // The quadrant test yields 1 where both coordinates are positive, which std::max turns
         // into outside, and -1 elsewhere, which leaves the ring's inside as it is. So (0.4, 0.4)
         // is cut away and (-0.4, 0.4) stays.
         p.Fill([](Vector2 q) {
           // Three quarters of a ring, open at the upper right, with an arrow head at its end.
           float arc = std::max(Ring(q, {0, 0}, 0.55f, 0.13f), std::min(q.x, q.y) > 0.f ? 1.f : -1.f);
           return std::min(arc, Triangle(q, {0.2f, 0.95f}, {0.2f, 0.15f}, {0.68f, 0.55f}));
         }, kWhite);
       }},
      // A speech bubble with its tail at the bottom centre.
      {"bubble", [](SpritePainter& p) {
         // The tail's base at y -0.5 lies inside the body, which ends at -0.6. Joining them before
         // outlining gives one border with no line across the tail.
         p.Outlined([](Vector2 q) {
           return std::min(Box(q, {0, 0.12f}, {0.82f, 0.72f}, 0.35f), Triangle(q, {-0.25f, -0.5f}, {0.25f, -0.5f}, {0, -0.92f}));
         }, kWhite, Color(0.2f, 0.22f, 0.3f), 0.06f);
       }},
      {"coin", [](SpritePainter& p) {
         p.Outlined([](Vector2 q) { return Circle(q, {0, 0}, 0.82f); }, kGold, kGoldDark, 0.1f);
         p.Fill([](Vector2 q) { return Ring(q, {0, 0}, 0.6f, 0.05f); }, kGoldDark);
         p.Fill([](Vector2 q) { return Star(q, 0.42f, 0.45f); }, kGoldDark);
       }},
      {"video", [](SpritePainter& p) {
         p.Fill([](Vector2 q) {
           return std::min(Box(q, {-0.2f, 0}, {0.55f, 0.42f}, 0.12f), Triangle(q, {0.3f, 0}, {0.9f, 0.42f}, {0.9f, -0.42f}));
         }, kWhite);
         // The play mark is a hole in the camera body, so whatever lies behind the icon shows
         // through it.
         p.Erase([](Vector2 q) { return Triangle(q, {-0.4f, 0.22f}, {-0.4f, -0.22f}, {0.0f, 0}); });
       }},
      {"bulb", [](SpritePainter& p) {
         p.Fill([](Vector2 q) { return std::min(Circle(q, {0, 0.2f}, 0.5f), Box(q, {0, -0.38f}, {0.24f, 0.2f}, 0.05f)); },
                kWhite);
         // The neck above ends at y -0.58 and this cap starts at -0.64; the gap between them
         // separates bulb and cap without a second colour.
         p.Fill([](Vector2 q) { return Box(q, {0, -0.7f}, {0.17f, 0.06f}, 0.03f); }, kWhite);
       }},
      {"gift", [](SpritePainter& p) {
         p.Fill([](Vector2 q) { return Box(q, {0, -0.3f}, {0.72f, 0.52f}, 0.05f); }, kRed);
         p.Fill([](Vector2 q) { return Box(q, {0, 0.32f}, {0.85f, 0.16f}, 0.05f); }, Color(0.75f, 0.12f, 0.15f));
         // Painted after the box and the lid and reaching past both, from y -0.83 to 0.53, so the
         // ribbon runs unbroken across them.
         p.Fill([](Vector2 q) { return Box(q, {0, -0.15f}, {0.12f, 0.68f}); }, kGold);
         p.Fill([](Vector2 q) {
           return std::min(Ring(q, {-0.25f, 0.68f}, 0.18f, 0.06f), Ring(q, {0.25f, 0.68f}, 0.18f, 0.06f));
         }, kGold);
       }},
      {"settings", [](SpritePainter& p) {
         p.Fill([](Vector2 q) {
           float d = Circle(q, {0, 0}, 0.6f);
           // Tests one tooth in eight turned copies of the point, 45 degrees apart. The tooth
           // spans 0.52 to 0.92 from the centre, so its root is buried in the 0.6 disc.
           for (int i = 0; i < 8; ++i) d = std::min(d, Box(Rotate(q, i * 45.f), {0, 0.72f}, {0.14f, 0.2f}, 0.04f));
           return d;
         }, kGray);
         p.Erase([](Vector2 q) { return Circle(q, {0, 0}, 0.26f); });
       }},
      {"close", [](SpritePainter& p) {
         p.Fill([](Vector2 q) {
           return std::min(Segment(q, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.14f), Segment(q, {-0.6f, 0.6f}, {0.6f, -0.6f}, 0.14f));
         }, kWhite);
       }},
      {"arrow_right", [](SpritePainter& p) { Arrow(p, 0.f); }},
      {"arrow_left", [](SpritePainter& p) { Arrow(p, 180.f); }},
      {"arrow_up", [](SpritePainter& p) { Arrow(p, -90.f); }},
      {"arrow_down", [](SpritePainter& p) { Arrow(p, 90.f); }},
      {"check", [](SpritePainter& p) {
         p.Fill([](Vector2 q) {
           return std::min(Segment(q, {-0.6f, 0}, {-0.15f, -0.45f}, 0.14f), Segment(q, {-0.15f, -0.45f}, {0.65f, 0.5f}, 0.14f));
         }, kGreen);
       }},
      {"lock", [](SpritePainter& p) {
         // Keeps the ring above y 0.1 as the shackle. The body painted next reaches up to 0.15 and
         // covers the cut ends.
         p.Fill([](Vector2 q) { return std::max(Ring(q, {0, 0.2f}, 0.36f, 0.1f), 0.1f - q.y); }, kGray);
         p.Fill([](Vector2 q) { return Box(q, {0, -0.3f}, {0.6f, 0.45f}, 0.1f); }, kGold);
         // Comes after the body, because an erase has no effect on what is painted later.
         p.Erase([](Vector2 q) { return std::min(Circle(q, {0, -0.2f}, 0.12f), Box(q, {0, -0.4f}, {0.05f, 0.15f})); });
       }},
      {"star", [](SpritePainter& p) { p.Outlined([](Vector2 q) { return Star(q, 0.85f, 0.45f); }, kGold, kGoldDark, 0.05f); }},
      {"hand", [](SpritePainter& p) {
         p.Outlined([](Vector2 q) {
           // Palm and fingers are joined into one distance before outlining, so the dark line
           // follows the hand's outer edge and does not cross it where a finger meets the palm.
           return std::min({Box(q, {0.05f, -0.4f}, {0.4f, 0.38f}, 0.2f), Segment(q, {-0.15f, -0.1f}, {-0.15f, 0.75f}, 0.13f),
                            Segment(q, {0.1f, -0.1f}, {0.1f, 0.15f}, 0.12f), Segment(q, {0.33f, -0.15f}, {0.33f, 0.08f}, 0.11f),
                            Segment(q, {-0.38f, -0.4f}, {-0.6f, -0.05f}, 0.12f)});
         }, Color(1.f, 0.86f, 0.72f), kDark, 0.06f);
       }},
      {"shop", [](SpritePainter& p) {
         // The handle is cut at y 0.3, exactly the top of the bag below (-0.28 + 0.58), so
         // changing the bag's height means moving the cut.
         p.Fill([](Vector2 q) { return std::max(Ring(q, {0, 0.3f}, 0.32f, 0.08f), 0.3f - q.y); }, Color(0.8f, 0.45f, 0.1f));
         p.Fill([](Vector2 q) { return Box(q, {0, -0.28f}, {0.7f, 0.58f}, 0.12f); }, Color(1.f, 0.6f, 0.15f));
       }},
      {"sound_on", [](SpritePainter& p) {
         Speaker(p, kWhite);
         p.Fill([](Vector2 q) {
           float arcs = std::min(Ring(q, {-0.05f, 0}, 0.38f, 0.07f), Ring(q, {-0.05f, 0}, 0.68f, 0.07f));
           // Trims both rings to a wedge opening to the right from their common centre at x -0.05.
           // At x 0.33 it keeps points up to about 0.34 above or below the middle, which leaves
           // arcs and no full circles.
           return std::max(arcs, std::fabs(q.y) - (q.x + 0.05f) * 0.9f);
         }, kWhite);
       }},
      {"sound_off", [](SpritePainter& p) {
         Speaker(p, kGray);
         p.Fill([](Vector2 q) {
           return std::min(Segment(q, {0.2f, -0.3f}, {0.75f, 0.3f}, 0.08f), Segment(q, {0.2f, 0.3f}, {0.75f, -0.3f}, 0.08f));
         }, kRed);
       }},
      {"music_on", [](SpritePainter& p) { Note(p, kWhite); }},
      {"music_off", [](SpritePainter& p) {
         Note(p, kGray);
         Slash(p);
       }},
      {"vibration_on", [](SpritePainter& p) {
         Phone(p, kWhite);
         p.Fill([](Vector2 q) {
           // Two zigzags of three strokes each, mirrored about the phone. They stay between 0.5
           // and 0.62 from the middle, clear of the phone's edge at 0.3.
           return std::min({Segment(q, {-0.5f, 0.3f}, {-0.62f, 0.1f}, 0.05f), Segment(q, {-0.62f, 0.1f}, {-0.5f, -0.1f}, 0.05f),
                            Segment(q, {-0.5f, -0.1f}, {-0.62f, -0.3f}, 0.05f), Segment(q, {0.5f, 0.3f}, {0.62f, 0.1f}, 0.05f),
                            Segment(q, {0.62f, 0.1f}, {0.5f, -0.1f}, 0.05f), Segment(q, {0.5f, -0.1f}, {0.62f, -0.3f}, 0.05f)});
         }, kWhite);
       }},
      {"vibration_off", [](SpritePainter& p) {
         Phone(p, kGray);
         Slash(p);
       }},
  };
}

// The faces start with Face and add features on top; "horn" is the one entry without a face.
// Shared features take radius, width and height as arguments, so a new mood is mostly a new choice
// of numbers.
std::vector<SpriteDrawing> EmojiDrawings() {
  return {
      {"happy", [](SpritePainter& p) { Face(p); Eyes(p); Mouth(p, true); }},
      {"laughing", [](SpritePainter& p) {
         Face(p);
         ClosedEyes(p, true);
         // A disc cut off at y -0.12 makes the open mouth, flat on top.
         p.Fill([](Vector2 q) { return std::max(Circle(q, {0, -0.12f}, 0.45f), q.y + 0.12f); }, kDark);
         // The second circle shares the mouth's centre but is 0.02 smaller, so the tongue stops
         // just short of the mouth's edge and a dark rim remains.
         p.Fill([](Vector2 q) { return std::max(Circle(q, {0, -0.5f}, 0.2f), Circle(q, {0, -0.12f}, 0.43f)); }, kPink);
       }},
      {"angry", [](SpritePainter& p) { Face(p); Brows(p, true); Eyes(p, 0.1f, 0.15f); Mouth(p, false, 0.35f, -0.35f); }},
      {"sleepy", [](SpritePainter& p) {
         Face(p);
         ClosedEyes(p, false);
         p.Fill([](Vector2 q) { return Ring(q, {0.05f, -0.4f}, 0.1f, 0.04f); }, kDark);
         p.Fill([](Vector2 q) {
           return std::min({Segment(q, {0.45f, 0.85f}, {0.75f, 0.85f}, 0.04f), Segment(q, {0.75f, 0.85f}, {0.45f, 0.55f}, 0.04f),
                            Segment(q, {0.45f, 0.55f}, {0.75f, 0.55f}, 0.04f)});
         }, kBlue);
       }},
      {"neutral", [](SpritePainter& p) {
         Face(p);
         Eyes(p);
         p.Fill([](Vector2 q) { return Segment(q, {-0.3f, -0.35f}, {0.3f, -0.35f}, 0.06f); }, kDark);
       }},
      {"horn", [](SpritePainter& p) {
         p.Outlined([](Vector2 q) {
           return std::min({Triangle(q, {0.1f, 0}, {0.8f, 0.6f}, {0.8f, -0.6f}), Box(q, {-0.3f, 0}, {0.45f, 0.12f}),
                            Circle(q, {-0.75f, 0}, 0.2f)});
         }, kGold, kGoldDark, 0.06f);
         // Keeps only the part of the ring right of x 0.85, beyond the bell's rim at 0.8, as a
         // small sound arc.
         p.Fill([](Vector2 q) { return std::max(Ring(q, {0.8f, 0}, 0.2f, 0.04f), -q.x + 0.85f); }, kDark);
       }},
      {"heart_eyes", [](SpritePainter& p) {
         Face(p);
         p.Fill([](Vector2 q) { return std::min(Heart(q, {-0.33f, 0.22f}, 0.2f), Heart(q, {0.33f, 0.22f}, 0.2f)); }, kRed);
         Mouth(p, true);
       }},
      {"cool", [](SpritePainter& p) {
         Face(p);
         p.Fill([](Vector2 q) {
           // The glasses cover the spot where the eyes would be, so this face has no Eyes call.
           // The short stroke is the bridge between the lenses.
           return std::min({Box(q, {-0.33f, 0.2f}, {0.24f, 0.14f}, 0.06f), Box(q, {0.33f, 0.2f}, {0.24f, 0.14f}, 0.06f),
                            Segment(q, {-0.1f, 0.27f}, {0.1f, 0.27f}, 0.04f)});
         }, Color(0.08f, 0.08f, 0.1f));
         Mouth(p, true, 0.35f);
       }},
      {"wink", [](SpritePainter& p) {
         Face(p);
         // Repeats the default radius and height of Eyes for one side, since that helper draws
         // both.
         p.Fill([](Vector2 q) { return Circle(q, {-0.33f, 0.2f}, 0.11f); }, kDark);
         p.Fill([](Vector2 q) { return Segment(q, {0.2f, 0.2f}, {0.48f, 0.2f}, 0.05f); }, kDark);
         Mouth(p, true);
       }},
      {"surprised", [](SpritePainter& p) {
         Face(p);
         Eyes(p, 0.13f, 0.22f);
         p.Fill([](Vector2 q) { return Circle(q, {0, -0.4f}, 0.2f); }, kDark);
       }},
      {"tongue", [](SpritePainter& p) {
         Face(p);
         Eyes(p);
         Mouth(p, true);
         // The cut at y -0.38 gives the tongue a flat top close to the smile's lowest point at
         // -0.43, so it seems to hang from the mouth.
         p.Fill([](Vector2 q) { return std::max(Circle(q, {0.05f, -0.5f}, 0.17f), q.y + 0.38f); }, kPink);
       }},
      {"sweat", [](SpritePainter& p) {
         Face(p);
         Eyes(p);
         p.Fill([](Vector2 q) { return Segment(q, {-0.3f, -0.35f}, {0.3f, -0.3f}, 0.06f); }, kDark);
         Drop(p, {0.6f, 0.35f}, 0.13f);
       }},
      {"dizzy", [](SpritePainter& p) {
         Face(p);
         for (float x : {-0.33f, 0.33f})
           p.Fill([=](Vector2 q) {
             return std::min(Segment(q, {x - 0.12f, 0.08f}, {x + 0.12f, 0.32f}, 0.05f),
                             Segment(q, {x - 0.12f, 0.32f}, {x + 0.12f, 0.08f}, 0.05f));
           }, kDark);
         p.Fill([](Vector2 q) { return Ring(q, {0, -0.4f}, 0.14f, 0.05f); }, kDark);
       }},
      {"crying", [](SpritePainter& p) {
         Face(p);
         ClosedEyes(p, false);
         Mouth(p, false, 0.35f, -0.35f);
         // With radius 0.1 the tear's tip is at y 0.17, just above the closed eye's lowest point
         // at 0.14, so it appears to run out of the eye.
         Drop(p, {-0.36f, -0.05f}, 0.1f);
         Drop(p, {0.36f, -0.05f}, 0.1f);
       }},
      {"furious", [](SpritePainter& p) {
         Face(p, Color(0.95f, 0.35f, 0.25f), Color(0.7f, 0.15f, 0.1f));
         Brows(p, true);
         Eyes(p, 0.1f, 0.15f);
         p.Fill([](Vector2 q) { return Box(q, {0, -0.4f}, {0.3f, 0.1f}, 0.05f); }, kDark);
       }},
      {"scared", [](SpritePainter& p) {
         Face(p, Color(0.8f, 0.88f, 1.f), Color(0.45f, 0.55f, 0.8f));
         p.Fill([](Vector2 q) { return std::min(Circle(q, {-0.33f, 0.2f}, 0.17f), Circle(q, {0.33f, 0.2f}, 0.17f)); }, kWhite);
         // Small pupils over the white discs, so this has to follow them; the ring of white left
         // around each pupil gives the stare.
         Eyes(p, 0.07f, 0.2f);
         p.Fill([](Vector2 q) { return Box(q, {0, -0.4f}, {0.28f, 0.14f}, 0.1f); }, kDark);
       }},
      {"kiss", [](SpritePainter& p) {
         Face(p);
         ClosedEyes(p, true);
         p.Fill([](Vector2 q) { return Ring(q, {0, -0.35f}, 0.1f, 0.05f); }, kDark);
         p.Fill([](Vector2 q) { return Heart(q, {0.55f, -0.45f}, 0.16f); }, kRed);
       }},
      {"star_eyes", [](SpritePainter& p) {
         Face(p);
         p.Fill([](Vector2 q) {
           // Star takes no centre and draws around the origin, so the point is shifted by the
           // eye's position instead.
           return std::min(Star(q - Vector2(-0.33f, 0.2f), 0.22f, 0.45f), Star(q - Vector2(0.33f, 0.2f), 0.22f, 0.45f));
         }, kGoldDark);
         Mouth(p, true);
       }},
      {"sad", [](SpritePainter& p) { Face(p); Eyes(p); Mouth(p, false, 0.35f, -0.35f); }},
      {"sick", [](SpritePainter& p) {
         Face(p, Color(0.6f, 0.85f, 0.45f), Color(0.3f, 0.6f, 0.2f));
         ClosedEyes(p, false);
         p.Fill([](Vector2 q) { return Segment(q, {-0.3f, -0.38f}, {0.3f, -0.32f}, 0.06f); }, Color(0.2f, 0.35f, 0.15f));
       }},
  };
}

}  // namespace

// The two kinds go to UiSprites through separate calls. The recipes capture nothing, so they do
// not depend on the local lists once these are gone.
void AddGameDrawings() {
  UiSprites::AddIcons(IconDrawings());
  UiSprites::AddEmoji(EmojiDrawings());
}
