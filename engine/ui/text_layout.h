#pragma once
// Text layout without any drawing: inline sprite tags, line breaking (between words for
// Latin, between characters for CJK), alignment and overflow. Works headless.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/text_anchor.h"

namespace engine {

class Font;
class SpriteAsset;

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

struct TextSettings {
  float fontSize = 14.f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1.f;
  float width = 0.f, height = 0.f;  // the rectangle laid into
  const SpriteAsset* sprites = nullptr;
};

struct LayoutGlyph {
  std::uint32_t codepoint = 0;
  int sprite = -1;     // index into the sprite asset, or -1 for a character
  float x = 0, y = 0;  // pen on the baseline, from the rectangle's upper-left corner (y up)
  float advance = 0;
  int line = 0;
};

struct TextLine {
  size_t first = 0, count = 0;  // glyphs
  float width = 0, baseline = 0;
};

struct TextLayoutResult {
  std::vector<LayoutGlyph> glyphs;  // visible lines only
  std::vector<TextLine> lines;
  float width = 0, height = 0;  // of the laid-out lines
  float preferredWidth = 0;     // the widest line without wrapping
  float preferredHeight = 0;    // every line at the given width, untruncated
  bool truncated = false;
  std::vector<LayoutGlyph> scratch;  // kept for reuse
};

void LayoutText(Font& font, const std::string& text, const TextSettings& settings, TextLayoutResult& out);

}  // namespace engine
