/*
 * Reads a TrueType file, measures its characters, packs their images into atlas pages and supplies
 * the UTF-8 helpers for text. Advances are cached once per code point at size 1 and scaled on
 * request, while images are cached per code point and bucket. GetGlyph asks Place for room, then
 * writes the coverage into the page's alpha. If the file cannot be used, `valid_` stays false and
 * estimated widths and box glyphs take over. Pages and cached glyphs are kept for the font's
 * lifetime.
 */
#include "engine/ui/font.h"

#include <algorithm>

#include "engine/platform/file_store.h"
#include "engine/core/log.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace engine {

namespace {
constexpr int kPageSize = 1024;
constexpr int kBuckets[] = {12, 16, 20, 24, 32, 40, 48, 64, 80, 96, 128};
// A reserved white block at the page's origin, under the box glyph.
constexpr int kBoxSize = 16;
}  // namespace

// `info` points into the bytes of `data`, so the string must stay unchanged for as long as `info`
// is used.
struct Font::Impl {
  std::string data;
  stbtt_fontinfo info{};
};

Font& Font::Default() {
  // Built on the first call, so changing defaultFontPath after that has no effect here.
  static Font font(defaultFontPath);
  return font;
}

Font::Font(const std::string& path) : impl_(std::make_unique<Impl>()), path_(path) {
  std::optional<std::string> content = ReadFile(path);
  bool ok = content && !content->empty();
  if (ok) {
    impl_->data = std::move(*content);
    auto* bytes = reinterpret_cast<const unsigned char*>(impl_->data.data());
    int offset = stbtt_GetFontOffsetForIndex(bytes, 0);
    ok = offset >= 0 && stbtt_InitFont(&impl_->info, bytes, offset) != 0;
  }
  if (!ok) {
    Debug::LogError(Str("Font: cannot read the font file \"", path, "\"; text is drawn as boxes"));
    return;
  }
  valid_ = true;
  int a, d, g;
  stbtt_GetFontVMetrics(&impl_->info, &a, &d, &g);
  // The descent `d` is negative, so this is the full height. With ascent 1900 and descent -500 it
  // is 2400, and at size 24 the ascent is 19 pixels and the descent -5.
  float unitsPerSize = static_cast<float>(a - d);
  if (unitsPerSize <= 0) unitsPerSize = 1;
  unitsToSize_ = 1.f / unitsPerSize;
  ascent_ = a * unitsToSize_;
  descent_ = d * unitsToSize_;
  lineGap_ = g * unitsToSize_;
}

Font::~Font() = default;

float Font::Advance(std::uint32_t cp, float size) {
  auto it = advances_.find(cp);
  if (it == advances_.end()) {
    float a;
    if (valid_) {
      int adv, lsb;
      stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(cp), &adv, &lsb);
      a = adv * unitsToSize_;
    } else {
      // MakeBoxGlyph uses the same estimates; keep the two in step or boxes will not fit their
      // advances.
      a = cp == ' ' ? 0.3f : (IsCjk(cp) ? 1.f : 0.6f);
    }
    it = advances_.emplace(cp, a).first;
  }
  return it->second * size;
}

// Rounds up, so the image is at least as large as asked: 33 gives 40. Sizes above 128 share the
// 128 bucket.
int Font::Bucket(float pixelSize) {
  for (int b : kBuckets)
    if (pixelSize <= b) return b;
  return kBuckets[std::size(kBuckets) - 1];
}

// Packs left to right in shelves, each as tall as its tallest glyph, with a pixel between
// neighbours. Only the last page is filled; earlier ones are not revisited.
bool Font::Place(int w, int h, int& x, int& y, Texture2D*& page) {
  if (w + 2 > kPageSize || h + 2 > kPageSize) return false;
  if (pages_.empty() || penX_ + w + 1 > kPageSize) {
    if (!pages_.empty()) {
      penX_ = 1;
      penY_ += shelfH_ + 1;
      shelfH_ = 0;
    }
  }
  if (pages_.empty() || penY_ + h + 1 > kPageSize) {
    auto tex = std::make_unique<Texture2D>(kPageSize, kPageSize);
    tex->name = Str("Font atlas ", pages_.size());
    // White everywhere; glyph coverage goes into alpha, so text takes its colour from vertices.
    for (size_t i = 0; i < tex->pixels.size(); i += 4) tex->pixels[i] = tex->pixels[i + 1] = tex->pixels[i + 2] = 255;
    // The box glyph: a hollow square in the corner of every page.
    for (int by = 0; by < kBoxSize; ++by)
      for (int bx = 0; bx < kBoxSize; ++bx) {
        bool edge = bx < 2 || by < 2 || bx >= kBoxSize - 2 || by >= kBoxSize - 2;
        tex->pixels[(static_cast<size_t>(by) * kPageSize + bx) * 4 + 3] = edge ? 255 : 0;
      }
    // Glyphs keep raw pointers to pages. Each page is its own allocation, so growing the vector
    // does not move it.
    pages_.push_back(std::move(tex));
    // The first shelf starts to the right of the box and counts as 16 tall, so the next one begins
    // at row 18, clear of it.
    penX_ = kBoxSize + 1;
    penY_ = 1;
    shelfH_ = kBoxSize;
  }
  page = pages_.back().get();
  x = penX_;
  y = penY_;
  penX_ += w + 1;
  shelfH_ = std::max(shelfH_, h);
  return true;
}

void Font::MakeBoxGlyph(Glyph& g, std::uint32_t cp, int bucket) {
  int x, y;
  Texture2D* page = nullptr;
  // A zero-sized request, made only so that the first page and its box exist.
  if (pages_.empty()) Place(0, 0, x, y, page);
  g.texture = pages_.front().get();
  g.uv = {0.f, 0.f, static_cast<float>(kBoxSize) / kPageSize, static_cast<float>(kBoxSize) / kPageSize};
  float adv = (cp == ' ' ? 0.3f : (IsCjk(cp) ? 1.f : 0.6f)) * bucket;
  // For a letter at bucket 20 the advance is 12, so the box runs from 1.2 to 10.8.
  g.x0 = adv * 0.1f;
  g.x1 = adv * 0.9f;
  g.y0 = 0.f;
  g.y1 = ascent_ * bucket * 0.9f;
}

const Font::Glyph& Font::GetGlyph(std::uint32_t cp, int bucket) {
  // Bucket in the high half and code point in the low half, so no two pairs share a key.
  std::uint64_t key = (static_cast<std::uint64_t>(bucket) << 32) | cp;
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  g.bucket = bucket;
  if (cp == ' ' || cp == '\t' || cp == 0x3000) {
    // Nothing to draw.
  } else if (!valid_) {
    MakeBoxGlyph(g, cp, bucket);
  } else {
    float scale = unitsToSize_ * bucket;
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBox(&impl_->info, static_cast<int>(cp), scale, scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    int px, py;
    Texture2D* page = nullptr;
    // A glyph with no outline, or one Place refuses, is still cached with a null texture, so it is
    // not tried again.
    if (w > 0 && h > 0 && Place(w, h, px, py, page)) {
      scratch_.assign(static_cast<size_t>(w) * h, 0);
      stbtt_MakeCodepointBitmap(&impl_->info, scratch_.data(), w, h, w, scale, scale, static_cast<int>(cp));
      for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
          page->pixels[(static_cast<size_t>(py + r) * kPageSize + px + c) * 4 + 3] = scratch_[static_cast<size_t>(r) * w + c];
      page->MarkChanged();
      const float inv = 1.f / kPageSize;
      g.texture = page;
      g.uv = {px * inv, py * inv, (px + w) * inv, (py + h) * inv};
      // stb's boxes are y-down from the baseline.
      g.x0 = static_cast<float>(x0);
      g.x1 = static_cast<float>(x1);
      // Flipping swaps the ends: a box from -14 to 3 becomes -3 at the bottom and 14 at the top.
      g.y0 = static_cast<float>(-y1);
      g.y1 = static_cast<float>(-y0);
    }
  }
  // References into an unordered_map survive rehashing, so the result stays valid as more glyphs
  // are added.
  return glyphs_.emplace(key, g).first->second;
}

bool IsCjk(std::uint32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Needs `i` inside the string. Each call moves `i` on by at least one byte, so loops over bad
// input still end.
std::uint32_t DecodeUtf8(const std::string& s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || i + extra >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  // Keeps the lead byte's payload bits. For E4 B8 AD the mask is 0x0F, giving 4, then 0x138, then
  // 0x4E2D.
  std::uint32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
  for (int k = 1; k <= extra; ++k) {
    unsigned char n = byte(i + k);
    if ((n & 0xC0) != 0x80) {
      // Skips only the lead byte, because the byte that broke the sequence may start a good one.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (n & 0x3F);
  }
  i += 1 + extra;
  return cp;
}

// Picks the shortest form by range: U+00E9 becomes C3 A9.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void PopUtf8(std::string& s) {
  while (!s.empty()) {
    unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) return;  // reached the lead byte
  }
}

// Each bad byte that DecodeUtf8 rejects counts as one character.
size_t Utf8Length(const std::string& s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size();) {
    DecodeUtf8(s, i);
    ++n;
  }
  return n;
}

}  // namespace engine
