#pragma once
// Base of everything a canvas draws: a colour, whether it takes pointer hits, and the
// triangles it adds to the UI draw list.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/ui_draw_list.h"

namespace engine {

class Canvas;
class RectTransform;

// What a graphic needs to draw itself: its local-to-screen matrix and the inherited alpha.
struct UiDrawState {
  Matrix4x4 toScreen{1.f};
  float alpha = 1.f;
  float pixelScale = 1.f;  // screen pixels per local unit (text picks its glyph size by it)
  // Local point to screen pixels.
  Vector2 Map(float x, float y) const {
    Vector4 p = toScreen * Vector4(x, y, 0.f, 1.f);
    return {p.x, p.y};
  }
};

class Graphic : public MonoBehaviour {
 public:
  using TypeBitOwner = Graphic;
  static constexpr std::uint32_t kTypeBit = kGraphicBit;
  Graphic() { typeBits_ |= kTypeBit; }

  Color color = Color::white();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  Canvas* canvas() const;

  // A colour multiplied into `color` (selectables tint their target with it), faded over
  // `duration` seconds of real time; computed when drawn, so it costs nothing per frame.
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale = true);
  Color tint() const;

  // The colour drawn: color x tint, alpha x the inherited alpha, packed.
  std::uint32_t DrawColor(const UiDrawState& s) const;

  // Screen pixel hit test against this graphic's rectangle.
  virtual bool Raycast(const Vector2& screen) const;
  virtual void Populate(UiDrawList& list, const UiDrawState& s);

  // Preferred sizes, for layout and fitting (the rect size unless a graphic knows better).
  virtual float preferredWidth();
  virtual float preferredHeight();

  void Awake() override;

 protected:
  // Adds this graphic's rectangle, or a part of it, as one quad.
  void AddRectQuad(UiDrawList& list, const UiDrawState& s, float x0, float y0, float x1, float y1,
                   const Vector4& uv, std::uint32_t rgba, const Texture2D* texture) const;

 private:
  Color tintFrom_ = Color::white(), tintTo_ = Color::white();
  double tintStart_ = 0.0;
  float tintDuration_ = 0.f;
  bool tintUnscaled_ = true;
};

enum class ImageType { Simple = 0, Sliced = 1, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1 };

// A sprite (or a plain colour without one), stretched, 9-sliced or partly filled.
class Image : public Graphic {
 public:
  Sprite* sprite = nullptr;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;  // 0: left / bottom, 1: right / top
  float fillAmount = 1.f;
  bool preserveAspect = false;
  bool fillCenter = true;
  // A 9-sliced image's borders are its sprite's border pixels divided by this: above 1
  // gives thinner edges and tighter corners, below 1 wider ones.
  float pixelsPerUnitMultiplier = 1.f;

  // Sizes the rectangle to the sprite's pixels.
  void SetNativeSize();

  void Populate(UiDrawList& list, const UiDrawState& s) override;
  float preferredWidth() override;
  float preferredHeight() override;

 private:
  void PopulateSliced(UiDrawList& list, const UiDrawState& s, float x0, float y0, float x1, float y1,
                      std::uint32_t rgba);
};

}  // namespace engine
