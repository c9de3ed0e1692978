#pragma once
// A text element: UTF-8 text with inline sprites ("<sprite=N>" from its sprite asset,
// the emoji set unless given another), laid out in its rectangle. The layout is cached
// and redone only when the text, its settings or the rectangle's size change.
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine {

class Font;
class SpriteAsset;

class Text : public Graphic {
 public:
  std::string text;
  Font* font = nullptr;  // nullptr: the default font
  float fontSize = 14.f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1.f;
  const SpriteAsset* spriteAsset = nullptr;  // nullptr: the emoji set

  // The current layout (recomputed only when something it depends on changed).
  const TextLayoutResult& layout();
  Font& activeFont() const;
  float preferredWidth() override;
  float preferredHeight() override;
  void Populate(UiDrawList& list, const UiDrawState& s) override;

 private:
  TextLayoutResult layout_;
  std::string cachedText_;
  TextSettings cachedSettings_;
  const Font* cachedFont_ = nullptr;
  bool cached_ = false;
};

}  // namespace engine
