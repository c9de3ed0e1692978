#pragma once
// A TrueType font (stb_truetype) with glyphs rasterised on demand into atlas pages, one
// glyph image per size bucket. Metrics are exact at any size and need no atlas, so text
// measures the same headless. Without a readable font file every character is a box.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/system_font.h"
#include "engine/render/texture.h"

namespace engine {

class Font {
 public:
  // A glyph image: its page, uv and the quad relative to the pen on the baseline, in
  // pixels of its bucket size (y up).
  struct Glyph {
    const Texture2D* texture = nullptr;
    Vector4 uv{0, 0, 0, 0};
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int bucket = 0;
  };

  // The platform's font with Latin, Simplified and Traditional Chinese glyphs.
  static inline std::string defaultFontPath = SystemFontPath();
  static Font& Default();

  explicit Font(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool valid() const { return valid_; }
  const std::string& path() const { return path_; }

  // Metrics at a pixel size (the line box from ascent to descent is `size` tall).
  float Advance(std::uint32_t codepoint, float size);
  float Ascent(float size) const { return ascent_ * size; }
  float Descent(float size) const { return descent_ * size; }  // negative
  float LineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * size; }

  // The size bucket glyph images are rasterised at for a given on-screen pixel size.
  static int Bucket(float pixelSize);
  // Rasterises on first use.
  const Glyph& GetGlyph(std::uint32_t codepoint, int bucket);
  const std::vector<std::unique_ptr<Texture2D>>& pages() const { return pages_; }

 private:
  struct Impl;
  bool Place(int w, int h, int& x, int& y, Texture2D*& page);
  void MakeBoxGlyph(Glyph& g, std::uint32_t codepoint, int bucket);

  std::unique_ptr<Impl> impl_;
  std::string path_;
  bool valid_ = false;
  float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0.f;  // per pixel of size
  float unitsToSize_ = 0.f;  // font units to pixels at size 1
  std::unordered_map<std::uint32_t, float> advances_;  // per pixel of size
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::vector<std::unique_ptr<Texture2D>> pages_;
  int penX_ = 0, penY_ = 0, shelfH_ = 0;
  std::vector<std::uint8_t> scratch_;
};

// True for the scripts broken between any two characters (CJK ideographs, kana, Hangul,
// full-width forms and CJK punctuation).
bool IsCjk(std::uint32_t codepoint);
// Decodes one UTF-8 sequence at `i` and advances `i`; bad bytes read as U+FFFD.
std::uint32_t DecodeUtf8(const std::string& s, size_t& i);
// Appends a code point as UTF-8.
void AppendUtf8(std::string& out, std::uint32_t codepoint);
// Removes the last code point of a UTF-8 string (not just its last byte).
void PopUtf8(std::string& s);
size_t Utf8Length(const std::string& s);

}  // namespace engine
