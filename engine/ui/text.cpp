/*
 * Lays out a string in the element's rectangle and emits one textured quad for each visible glyph
 * or inline sprite. layout() gathers the settings and reuses layout_ while they match the cached
 * copy; Populate and the preferred sizes go through it, so none of them needs an earlier call.
 */
#include "engine/ui/text.h"

#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_asset.h"
#include "engine/ui/ui_sprites.h"

namespace engine {

Font& Text::activeFont() const { return font ? *font : Font::Default(); }

const TextLayoutResult& Text::layout() {
  const Rect& r = rectTransform()->rect();
  TextSettings st;
  st.fontSize = fontSize;
  st.alignment = alignment;
  st.horizontalOverflow = horizontalOverflow;
  st.verticalOverflow = verticalOverflow;
  st.lineSpacing = lineSpacing;
  st.width = r.width;
  st.height = r.height;
  st.sprites = spriteAsset ? spriteAsset : &UiSprites::EmojiAsset();
  Font& f = activeFont();
  // The font and the sprite set are compared by address, the text by content.
  bool same = cached_ && cachedFont_ == &f && cachedText_ == text && st.fontSize == cachedSettings_.fontSize &&
              st.alignment == cachedSettings_.alignment && st.horizontalOverflow == cachedSettings_.horizontalOverflow &&
              st.verticalOverflow == cachedSettings_.verticalOverflow && st.lineSpacing == cachedSettings_.lineSpacing &&
              st.width == cachedSettings_.width && st.height == cachedSettings_.height &&
              st.sprites == cachedSettings_.sprites;
  if (!same) {
    LayoutText(f, text, st, layout_);
    cachedText_ = text;  // reuses its capacity
    cachedSettings_ = st;
    cachedFont_ = &f;
    cached_ = true;
  }
  return layout_;
}

// Measures before wrapping, whereas the preferred height below depends on the rectangle's current
// width.
float Text::preferredWidth() { return layout().preferredWidth; }
float Text::preferredHeight() { return layout().preferredHeight; }

void Text::Populate(UiDrawList& list, const UiDrawState& s) {
  const TextLayoutResult& lay = layout();
  if (lay.glyphs.empty()) return;
  const std::uint32_t rgba = DrawColor(s);
  // The low byte is the alpha, so fully transparent text emits no quads.
  if ((rgba & 0xff) == 0) return;
  const Rect& r = rectTransform()->rect();
  const float left = r.x, top = r.yMax();
  Font& f = activeFont();
  // Glyphs are fetched at a size close to their size on screen, and k scales them back to local
  // units. If the bucket for font size 14 at pixel scale 2 is 28, k is 0.5.
  const int bucket = Font::Bucket(fontSize * s.pixelScale);
  const float k = fontSize / bucket;
  // The set used by layout(), because the sprite indices in the glyphs refer to it.
  const SpriteAsset* sprites = cachedSettings_.sprites;
  const float ascent = f.Ascent(fontSize), descent = f.Descent(fontSize);
  // Inline sprites keep their own colours; only the alpha follows the text.
  const std::uint32_t spriteRgba = 0xffffff00u | (rgba & 0xff);
  for (const LayoutGlyph& g : lay.glyphs) {
    float x = left + g.x, y = top + g.y;
    if (g.sprite >= 0) {
      const Sprite* sp = sprites->Get(g.sprite);
      if (!sp) continue;
      // Spans descent to ascent, the same height from which the layout derived the sprite's
      // advance.
      AddRectQuad(list, s, x, y + descent, x + g.advance, y + ascent, sp->uv(), spriteRgba, sp->texture);
      continue;
    }
    const Font::Glyph& gl = f.GetGlyph(g.codepoint, bucket);
    if (!gl.texture) continue;
    AddRectQuad(list, s, x + gl.x0 * k, y + gl.y0 * k, x + gl.x1 * k, y + gl.y1 * k, gl.uv, rgba, gl.texture);
  }
}

}  // namespace engine
