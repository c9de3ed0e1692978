/*
 * Checks how text is measured, broken into lines and turned into quads, comparing against the
 * font's own advances rather than fixed pixel positions. Most tests run LayoutText into the shared
 * `out` and read it back through Lines(), so a wrapped result compares as plain strings. The last
 * test goes through a Text component and UiSystem::BuildDrawList instead. Settings and Width both
 * use font size 20 and have to change together, or the computed wrap widths no longer match the
 * layout.
 */
#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "engine/ui/font.h"
#include "engine/ui/sprite_asset.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_sprites.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

class TextTest : public UiTest {
 protected:
  Font& font = Font::Default();
  TextLayoutResult out;
  TextSettings Settings(float width, float height = 1000.f) {
    TextSettings s;
    s.fontSize = 20.f;
    s.width = width;
    s.height = height;
    s.sprites = &UiSprites::EmojiAsset();
    return s;
  }
  // The sum of single advances on one line. Tags count as literal characters here, so pass only
  // text that is drawn as written. DecodeUtf8 moves `i` on, hence the loop has no step of its own.
  float Width(const std::string& utf8) {
    float w = 0;
    for (size_t i = 0; i < utf8.size();) w += font.Advance(DecodeUtf8(utf8, i), 20.f);
    return w;
  }
  // Rebuilds each line from its glyph range [first, first + count), with a sprite written as its
  // index in brackets: "[3]".
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (const TextLine& l : out.lines) {
      std::string s;
      for (size_t k = l.first; k < l.first + l.count; ++k)
        if (out.glyphs[k].sprite >= 0) s += "[" + std::to_string(out.glyphs[k].sprite) + "]";
        else AppendUtf8(s, out.glyphs[k].codepoint);
      lines.push_back(s);
    }
    return lines;
  }
};

TEST_F(TextTest, TheChineseFontIsThere) {
  ASSERT_TRUE(font.valid()) << "fonts-wqy-microhei is needed: " << font.path();
  EXPECT_GT(font.Advance(0x4F60, 20.f), 15.f);  // 你: a full-width character
  EXPECT_LT(font.Advance('i', 20.f), font.Advance(0x4F60, 20.f));
}

TEST_F(TextTest, WrapsLatinBetweenWordsAndChineseBetweenCharacters) {
  struct Case {
    const char* what;
    std::string text;
    float width;
    std::vector<std::string> lines;
  };
  // The 1 unit of slack absorbs rounding but is too little for another character. The first line
  // keeps its trailing space as a glyph, yet its width must still be within the limit.
  const float wide = Width("hello world") + 1.f;
  const float threeChars = Width("你好世") + 1.f;
  const Case cases[] = {
      {"words", "hello world again", wide, {"hello world ", "again"}},
      {"a word longer than the line", "abcdefghij", Width("abcd") + 0.5f, {"abcd", "efgh", "ij"}},
      {"chinese", "你好世界你好世界", threeChars, {"你好世", "界你好", "世界"}},
      {"mixed", "go 你好世界", Width("go 你好") + 0.5f, {"go 你好", "世界"}},
      {"hard breaks", "a\nb", 1000.f, {"a", "b"}},
      {"comma stays with the word before", "你好世，界", threeChars, {"你好", "世，界"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    LayoutText(font, k.text, Settings(k.width), out);
    EXPECT_EQ(Lines(), k.lines);
    for (const TextLine& l : out.lines) EXPECT_LE(l.width, k.width);
  }
}

TEST_F(TextTest, InlineSpritesMeasureAsOneSquare) {
  // A sprite's side is the full height from ascent to descent, so it follows the font size.
  const float box = font.Ascent(20.f) - font.Descent(20.f);
  LayoutText(font, "你<sprite=3>好<sprite name=\"heart_eyes\"><sprite=999><b>", Settings(0), out);
  // The name resolves to index 6, and <b> is not treated as a tag, so its three characters remain:
  // 7 glyphs in all.
  EXPECT_THAT(Lines(), ::testing::ElementsAre("你[3]好[6]<b>"));
  ASSERT_EQ(out.glyphs.size(), 7u);  // the unknown sprite index shows nothing
  EXPECT_FLOAT_EQ(out.glyphs[1].advance, box);
  EXPECT_FLOAT_EQ(out.glyphs[2].x, out.glyphs[1].x + box);
  EXPECT_FLOAT_EQ(out.preferredWidth, Width("你好<b>") + 2 * box);

  // Sprites break like CJK characters.
  LayoutText(font, "<sprite=0><sprite=1><sprite=2>", Settings(box * 2 + 0.5f), out);
  EXPECT_THAT(Lines(), ::testing::ElementsAre("[0][1]", "[2]"));
}

TEST_F(TextTest, AlignmentTruncationAndPreferredSize) {
  // Room for one and a half lines, so the second of the three cannot fit whole.
  TextSettings s = Settings(300, font.LineHeight(20.f) * 1.5f);
  s.alignment = TextAnchor::MiddleCenter;
  LayoutText(font, "ab\ncd\nef", s, out);
  EXPECT_TRUE(out.truncated);
  ASSERT_EQ(out.lines.size(), 1u);  // only one whole line fits
  EXPECT_NEAR(out.glyphs[0].x, (300 - Width("ab")) / 2, 1e-3f);
  // The preferred height still counts all three lines, including the two cut off: one glyph height
  // plus two line steps.
  EXPECT_NEAR(out.preferredHeight, font.Ascent(20) - font.Descent(20) + 2 * font.LineHeight(20), 1e-3f);

  s.verticalOverflow = VerticalWrapMode::Overflow;
  LayoutText(font, "ab\ncd\nef", s, out);
  EXPECT_EQ(out.lines.size(), 3u);
  EXPECT_FALSE(out.truncated);
}

TEST_F(TextTest, MissingFontFallsBackToBoxes) {
  int errors = 0;
  // Listening has to start before the font is built, because the constructor logs the error.
  int id = Debug::AddListener([&](LogType t, const std::string& m) {
    if (t == LogType::Error && m.find("no-such-font.ttf") != std::string::npos) ++errors;
  });
  Font missing("/nonexistent/no-such-font.ttf");
  Debug::RemoveListener(id);
  EXPECT_FALSE(missing.valid());
  EXPECT_EQ(errors, 1);
  LayoutText(missing, "ab 你", Settings(0), out);
  ASSERT_EQ(out.glyphs.size(), 4u);
  // Glyph 3 is the ideograph and glyph 0 the 'a': even as boxes, full-width characters stay wider
  // than Latin ones.
  EXPECT_GT(out.glyphs[3].advance, out.glyphs[0].advance);
  const Font::Glyph& g = missing.GetGlyph('a', Font::Bucket(20));
  EXPECT_NE(g.texture, nullptr);
  EXPECT_GT(g.x1, g.x0);
}

TEST_F(TextTest, TextElementDrawsGlyphsAndSpritesFromTheirAtlases) {
  Canvas* c = MakeCanvas("Canvas");
  GameObject* go = CreateUiObject("Label", c->transform());
  static_cast<RectTransform*>(go->transform())->SetSizeDelta({400, 100});
  auto* text = go->AddComponent<Text>();
  text->fontSize = 20;
  text->text = "你好 <sprite=2>";
  text->color = Color(0, 0, 1, 1);
  UiDrawList list;
  UiSystem::BuildDrawList(list);
  ASSERT_EQ(list.vertices.size(), 3u * 4u);  // two glyphs and the sprite; the space draws nothing
  // A change of texture starts a new command, here from the font page to the sprite atlas.
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_EQ(list.commands[0].texture, font.pages().front().get());
  EXPECT_EQ(list.commands[1].texture, UiSprites::Atlas());
  // Colours are packed with red in the top byte and alpha in the lowest, so opaque blue is
  // 0x0000ffff.
  EXPECT_EQ(list.vertices[0].rgba, 0x0000ffffu);
  // Vertex 8 is the sprite's first corner, after two glyph quads of 4 vertices.
  EXPECT_EQ(list.vertices[8].rgba, 0xffffffffu);  // a sprite keeps its own colours
  EXPECT_GT(text->preferredWidth(), 40.f);
}

}  // namespace
