/*
 * Turns UTF-8 text with sprite tags into positioned glyphs and lines. LayoutText first decodes the
 * text into out.scratch with an advance per item, then cuts that list into lines, and lastly drops
 * lines that do not fit and places the rest by alignment. Line ranges index the scratch list until
 * the last pass rewrites them to index out.glyphs. Positions are relative to the rectangle's
 * top-left corner with y up, so baselines further down are more negative.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cstring>

#include "engine/ui/font.h"
#include "engine/ui/sprite_asset.h"

namespace engine {
namespace {

bool IsSpace(std::uint32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Punctuation that must not start a line (it stays with the character before it).
bool IsClosing(std::uint32_t c) {
  switch (c) {
    case 0xFF0C: case 0x3002: case 0xFF01: case 0xFF1F: case 0x3001: case 0xFF1B: case 0xFF1A:
    case 0xFF09: case 0x300D: case 0x300F: case 0x300B: case 0x3009: case 0x3011: case 0x2019: case 0x201D:
    case ',': case '.': case '!': case '?': case ';': case ':': case ')':
      return true;
    default:
      return false;
  }
}

// Sprites and CJK characters allow a line break on either side without a space.
bool BreaksAround(const LayoutGlyph& g) { return g.sprite >= 0 || IsCjk(g.codepoint); }

// Needs i of at least 1, since it looks at the item before. The ban on starting a line with a
// space or closing punctuation is tested first, so it also holds after a CJK character.
bool CanBreakBefore(const std::vector<LayoutGlyph>& items, size_t i) {
  const LayoutGlyph& prev = items[i - 1];
  const LayoutGlyph& cur = items[i];
  if (IsSpace(cur.codepoint) || IsClosing(cur.codepoint)) return false;
  if (IsSpace(prev.codepoint)) return true;
  return BreaksAround(cur) || BreaksAround(prev);
}

// "<sprite=N>" or "<sprite name="x">" (quotes optional) at text[i]; answers the tag's
// length and its sprite index (-1 for none found), or 0 when it is not a sprite tag.
size_t ParseSpriteTag(const std::string& text, size_t i, const SpriteAsset* sprites, int& index) {
  static constexpr char kOpen[] = "<sprite";
  if (text.compare(i, sizeof(kOpen) - 1, kOpen) != 0) return 0;
  size_t close = text.find('>', i);
  if (close == std::string::npos) return 0;
  std::string_view body(text.data() + i + sizeof(kOpen) - 1, close - i - (sizeof(kOpen) - 1));
  index = -1;
  if (!body.empty() && body[0] == '=') {
    body.remove_prefix(1);
    // Six digits at most keep the number well inside an int; a longer one makes the tag ordinary
    // text.
    if (body.empty() || body.size() > 6) return 0;
    int n = 0;
    for (char c : body) {
      if (c < '0' || c > '9') return 0;
      n = n * 10 + (c - '0');
    }
    index = n;
  } else {
    while (!body.empty() && body[0] == ' ') body.remove_prefix(1);
    if (body.substr(0, 5) != "name=") return 0;
    body.remove_prefix(5);
    if (!body.empty() && (body[0] == '"' || body[0] == '\'')) {
      char q = body[0];
      body.remove_prefix(1);
      if (body.empty() || body.back() != q) return 0;
      body.remove_suffix(1);
    }
    index = sprites ? sprites->IndexOf(body) : -1;
  }
  // Leaves only indices that yield a sprite, so the caller can use the result of Get without a
  // null check.
  if (!sprites || !sprites->Get(index)) index = -1;
  // Counts both brackets: "<sprite=3>" gives 10.
  return close - i + 1;
}

}  // namespace

void LayoutText(Font& font, const std::string& text, const TextSettings& st, TextLayoutResult& out) {
  auto& items = out.scratch;
  items.clear();
  out.glyphs.clear();
  out.lines.clear();
  out.truncated = false;
  const float size = st.fontSize;
  const float ascent = font.Ascent(size), descent = font.Descent(size);
  const float lineHeight = font.LineHeight(size) * st.lineSpacing;
  const float spriteHeight = ascent - descent;

  // Characters and inline sprites, each with its advance.
  float hardLine = 0.f;
  out.preferredWidth = 0.f;
  for (size_t i = 0; i < text.size();) {
    LayoutGlyph g;
    int index = -1;
    if (text[i] == '<') {
      // A length of 0 means no tag, and the '<' is then decoded as an ordinary character.
      if (size_t len = ParseSpriteTag(text, i, st.sprites, index)) {
        i += len;
        if (index < 0) continue;  // a tag naming no sprite shows nothing
        const Sprite* sp = st.sprites->Get(index);
        g.sprite = index;
        // Scales the sprite to the text's height and keeps its proportions: a 64 by 32 sprite at
        // height 20 advances by 40.
        g.advance = sp->rect.height > 0 ? spriteHeight * sp->rect.width / sp->rect.height : spriteHeight;
        items.push_back(g);
        hardLine += g.advance;
        continue;
      }
    }
    g.codepoint = DecodeUtf8(text, i);
    // Dropped so that "\r\n" makes one line break, not two.
    if (g.codepoint == '\r') continue;
    g.advance = g.codepoint == '\n' ? 0.f : font.Advance(g.codepoint, size);
    items.push_back(g);
    if (g.codepoint == '\n') {
      out.preferredWidth = std::max(out.preferredWidth, hardLine);
      hardLine = 0.f;
    } else {
      hardLine += g.advance;
    }
  }
  out.preferredWidth = std::max(out.preferredWidth, hardLine);

  // Lines.
  const bool wrap = st.horizontalOverflow == HorizontalWrapMode::Wrap && st.width > 0.f;
  // The slack keeps rounding from wrapping text in a rectangle exactly as wide as the text.
  const float maxWidth = st.width + 0.001f;
  auto emit = [&](size_t begin, size_t end) {
    TextLine line;
    line.first = begin;
    line.count = end - begin;
    // The trailing spaces stay in the line's count but not in its width, so they do not shift
    // centred or right-aligned text.
    size_t last = end;
    while (last > begin && IsSpace(items[last - 1].codepoint)) --last;  // trailing spaces hang
    for (size_t k = begin; k < last; ++k) line.width += items[k].advance;
    out.lines.push_back(line);
  };
  const size_t n = items.size();
  size_t start = 0, brk = 0;
  float w = 0.f;
  for (size_t i = 0; i < n;) {
    const LayoutGlyph& it = items[i];
    if (it.codepoint == '\n' && it.sprite < 0) {
      emit(start, i);
      start = ++i;
      w = 0.f;
      brk = 0;
      continue;
    }
    // Noted before the overflow test, so that the item that overflows can itself start the next
    // line.
    if (i > start && CanBreakBefore(items, i)) brk = i;
    // Requiring an item already on the line guarantees progress: one wider than the whole line
    // still gets placed. Spaces never cause a wrap.
    if (wrap && i > start && !IsSpace(it.codepoint) && w + it.advance > maxWidth) {
      // With 10 units per character and a width of 80, "hello world" overflows at the "r"; the
      // break recorded before "w" ends the first line there.
      size_t at = brk > start ? brk : i;  // a word longer than the line breaks anywhere
      emit(start, at);
      start = at;
      while (start < n && IsSpace(items[start].codepoint)) ++start;
      w = 0.f;
      // The items moved down from the old line count towards the new one, here "wo" with 20. The
      // item at i is not consumed but tested again.
      for (size_t k = start; k < i; ++k) w += items[k].advance;
      brk = 0;
      continue;
    }
    w += it.advance;
    ++i;
  }
  // A final newline opens an empty last line, so "a\n" has two lines.
  if (start < n || out.lines.empty() || (n > 0 && items[n - 1].codepoint == '\n')) emit(start, n);
  if (n == 0) out.lines.clear();

  const size_t total = out.lines.size();
  // The first line takes ascent minus descent and each further one a line height: with 12, -4 and
  // 18, three lines need 16 + 36 = 52.
  auto heightOf = [&](size_t count) { return count == 0 ? 0.f : ascent - descent + (count - 1) * lineHeight; };
  // Taken before truncation, so it tells how much height the whole text wants, unlike out.height.
  out.preferredHeight = heightOf(total);
  size_t visible = total;
  if (st.verticalOverflow == VerticalWrapMode::Truncate) {
    while (visible > 0 && heightOf(visible) > st.height + 0.01f) --visible;
    out.truncated = visible < total;
    out.lines.resize(visible);
  }
  out.height = heightOf(visible);
  out.width = 0.f;
  // The free height above the text: none for upper, half for middle and the whole for lower
  // alignment. It turns negative when overflowing text is taller than the rectangle.
  const float top = (st.height - out.height) * (1.f - AnchorY(st.alignment));
  for (size_t l = 0; l < visible; ++l) {
    TextLine& line = out.lines[l];
    out.width = std::max(out.width, line.width);
    line.baseline = -(top + ascent + l * lineHeight);
    float x = (st.width - line.width) * AnchorX(st.alignment);
    size_t first = out.glyphs.size();
    for (size_t k = line.first; k < line.first + line.count; ++k) {
      LayoutGlyph g = items[k];
      if (g.codepoint == '\n' && g.sprite < 0) continue;
      g.x = x;
      g.y = line.baseline;
      g.line = static_cast<int>(l);
      x += g.advance;
      out.glyphs.push_back(g);
    }
    // Skipped spaces, newlines and dropped lines make the two lists differ, so the range is
    // rewritten to index out.glyphs.
    line.first = first;
    line.count = out.glyphs.size() - first;
  }
}

}  // namespace engine
