/*
 * Turns graphics into coloured, textured quads in the UI draw list. Populate works in the local
 * rectangle, DrawColor combines colour, tint and inherited alpha, and AddRectQuad maps the corners
 * to the screen. Tints are not stepped per frame: CrossFadeColor records the start, target and
 * clock, and tint() works out the current value when asked. Image adds sprites, choosing between a
 * nine-part grid and a single quad that may be fitted to the sprite's aspect and then cropped by
 * the fill amount.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return EnsureRectTransform(gameObject()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

void Graphic::Awake() { EnsureRectTransform(gameObject()); }

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale) {
  // Must come first: tint() reads the fields overwritten below, so a fade interrupted halfway
  // continues from the colour now showing.
  tintFrom_ = tint();
  tintTo_ = target;
  tintUnscaled_ = ignoreTimeScale;
  // tint() has to read the same clock, which is why the choice is stored in tintUnscaled_.
  tintStart_ = ignoreTimeScale ? Time::unscaledTime : Time::time;
  // A negative duration becomes zero, which tint() treats as finished, so it never divides by
  // zero.
  tintDuration_ = std::max(duration, 0.f);
}

Color Graphic::tint() const {
  if (tintDuration_ <= 0.f) return tintTo_;
  double now = tintUnscaled_ ? Time::unscaledTime : Time::time;
  float t = static_cast<float>((now - tintStart_) / tintDuration_);
  if (t >= 1.f) return tintTo_;
  return Color::Lerp(tintFrom_, tintTo_, t);
}

std::uint32_t Graphic::DrawColor(const UiDrawState& s) const {
  Color t = tint();
  // Inherited alpha affects only the alpha channel: 0.5 in `color`, a tint alpha of 1 and 0.5
  // inherited give 0.25.
  return PackRGBA({color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a * s.alpha});
}

bool Graphic::Raycast(const Vector2& screen) const { return rectTransform()->ContainsScreenPoint(screen); }

void Graphic::AddRectQuad(UiDrawList& list, const UiDrawState& s, float x0, float y0, float x1, float y1,
                          const Vector4& uv, std::uint32_t rgba, const Texture2D* texture) const {
  // Each corner is mapped on its own, so a rotated rectangle stays rotated. The order runs around
  // the rectangle from (x0, y0).
  const Vector2 corners[4] = {s.Map(x0, y0), s.Map(x1, y0), s.Map(x1, y1), s.Map(x0, y1)};
  list.AddQuad(corners, uv, rgba, texture);
}

void Graphic::Populate(UiDrawList& list, const UiDrawState& s) {
  const Rect& r = rectTransform()->rect();
  AddRectQuad(list, s, r.x, r.y, r.xMax(), r.yMax(), {0, 0, 1, 1}, DrawColor(s), nullptr);
}

float Graphic::preferredWidth() { return rectTransform()->rect().width; }
float Graphic::preferredHeight() { return rectTransform()->rect().height; }

// ---- Image ----

void Image::SetNativeSize() {
  if (!sprite) return;
  RectTransform* rt = rectTransform();
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite->rect.width);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite->rect.height);
}

float Image::preferredWidth() { return sprite ? sprite->rect.width : 0.f; }
float Image::preferredHeight() { return sprite ? sprite->rect.height : 0.f; }

void Image::Populate(UiDrawList& list, const UiDrawState& s) {
  const Rect& r = rectTransform()->rect();
  float x0 = r.x, y0 = r.y, x1 = r.xMax(), y1 = r.yMax();
  const std::uint32_t rgba = DrawColor(s);
  if ((rgba & 0xff) == 0) return;  // fully transparent: still hit by rays, nothing to draw
  const Texture2D* tex = sprite ? sprite->texture : nullptr;
  Vector4 uv = sprite ? sprite->uv() : Vector4{0, 0, 1, 1};

  // Sliced drawing ignores preserveAspect and the fill settings. Without a sprite or borders, a
  // sliced image continues below as a plain quad.
  if (type == ImageType::Sliced && sprite && sprite->border != Vector4{0, 0, 0, 0}) {
    PopulateSliced(list, s, x0, y0, x1, y1, rgba);
    return;
  }
  if (preserveAspect && sprite && sprite->rect.height > 0 && r.height > 0) {
    float spriteAspect = sprite->rect.width / sprite->rect.height;
    float w = r.width, h = r.height;
    // A rectangle wider than the sprite keeps its height and is centred. A square sprite in 200 x
    // 100 gets a width of 100, with 50 free on each side.
    if (w / h > spriteAspect) {
      float nw = h * spriteAspect;
      x0 += (w - nw) * 0.5f;
      x1 = x0 + nw;
    } else {
      float nh = w / spriteAspect;
      y0 += (h - nh) * 0.5f;
      y1 = y0 + nh;
    }
  }
  // Rectangle and uv are cropped by the same fraction, so the sprite is cut off, not squeezed. At
  // 0.25 from the left, a width of 100 becomes 25 and a uv of 0 to 1 ends at 0.25. This follows
  // the aspect fit, so the fraction applies to the fitted area.
  if (type == ImageType::Filled) {
    float f = Mathf::Clamp01(fillAmount);
    if (f <= 0.f) return;
    if (fillMethod == FillMethod::Horizontal) {
      float w = x1 - x0, du = uv.z - uv.x;
      if (fillOrigin == 0) {
        x1 = x0 + w * f;
        uv.z = uv.x + du * f;
      } else {
        x0 = x1 - w * f;
        uv.x = uv.z - du * f;
      }
    } else {
      float h = y1 - y0, dv = uv.w - uv.y;  // v grows downwards: uv.w is the bottom edge
      if (fillOrigin == 0) {
        y1 = y0 + h * f;
        // Filling from the bottom keeps uv.w and moves the top edge: at 0.25, a v range of 0 to 1
        // becomes 0.75 to 1.
        uv.y = uv.w - dv * f;
      } else {
        y0 = y1 - h * f;
        uv.w = uv.y + dv * f;
      }
    }
  }
  AddRectQuad(list, s, x0, y0, x1, y1, uv, rgba, tex);
}

void Image::PopulateSliced(UiDrawList& list, const UiDrawState& s, float x0, float y0, float x1, float y1,
                           std::uint32_t rgba) {
  const Texture2D* tex = sprite->texture;
  const Vector4 uv = sprite->uv();
  const Vector4& b = sprite->border;  // left, bottom, right, top
  // A multiplier of zero or less counts as 1.
  const float m = pixelsPerUnitMultiplier > 0.f ? 1.f / pixelsPerUnitMultiplier : 1.f;
  float l = b.x * m, bo = b.y * m, ri = b.z * m, t = b.w * m;
  // A rectangle smaller than the borders shrinks them rather than folding over.
  float w = x1 - x0, h = y1 - y0;
  if (l + ri > w && l + ri > 0) {
    // Both borders shrink by one factor and keep their proportion: 30 + 30 in a width of 40 gives
    // 20 each, leaving an empty middle column that the loop skips.
    float k = w / (l + ri);
    l *= k;
    ri *= k;
  }
  if (bo + t > h && bo + t > 0) {
    float k = h / (bo + t);
    bo *= k;
    t *= k;
  }
  float tw = tex ? static_cast<float>(tex->width) : 1.f, th = tex ? static_cast<float>(tex->height) : 1.f;
  const float xs[4] = {x0, x0 + l, x1 - ri, x1};
  const float ys[4] = {y0, y0 + bo, y1 - t, y1};
  // The uv cuts use the sprite's unscaled borders; the multiplier and the shrinking change only
  // the size on screen.
  const float us[4] = {uv.x, uv.x + b.x / tw, uv.z - b.z / tw, uv.z};
  const float vs[4] = {uv.w, uv.w - b.y / th, uv.y + b.w / th, uv.y};  // bottom to top
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      // v falls as y rises, so vs[j + 1] is the cell's top edge and goes first.
      AddRectQuad(list, s, xs[i], ys[j], xs[i + 1], ys[j + 1], {us[i], vs[j + 1], us[i + 1], vs[j]}, rgba, tex);
    }
  }
}

}  // namespace engine
