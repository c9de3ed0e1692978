// Every shipped language translates every English term, keeps its placeholders, and uses
// only characters the UI font has glyphs for.
#include <gtest/gtest.h>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "kit/localization/localization_package.h"
#include "kit_core/kit_fixture.h"

namespace {

// Compares each shipped term table with the English one, then walks the text of every table and
// asks the UI font for each character. English is the reference, so a term counts as missing or
// extra only against it. Placeholders are gathered into a set, which lets a translation reorder or
// repeat {0} and {1} but not drop or add one. The font check decodes UTF-8 itself because the font
// library wants code points.
std::set<std::string> PlaceholdersOf(const std::string& text) {
  static const std::regex placeholder(R"(\{\d+\})");
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
    found.insert(it->str());
  return found;
}

// Decodes the UTF-8 character at i and moves i past it, so i must be inside the string. The first
// byte tells how many more follow, and the shifted mask keeps its payload bits. For the bytes E5
// 85 B3, two follow, the first gives 5, and the steps 0x145 and 0x5173 end at U+5173. A character
// cut off by the end of the string stops there.
std::uint32_t NextCodePoint(const std::string& s, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i++]);
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  std::uint32_t c = extra ? b & (0x3F >> extra) : b;
  while (extra-- > 0 && i < s.size()) c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  return c;
}

class ShippedTablesTest : public KitTest {};

TEST_F(ShippedTablesTest, EveryLanguageTranslatesEveryTerm) {
  const auto* source = engine::Resources::Load<LanguageSource>(LanguageSource::kPath);
  ASSERT_NE(source, nullptr);
  std::vector<std::string> names;
  for (const auto& l : source->languages) names.push_back(l.name);
  EXPECT_EQ(names, (std::vector<std::string>{"English", "Chinese (Simplified)", "Chinese (Traditional)"}));

  const auto* english = engine::Resources::Load<TermTable>("Localization/en");
  ASSERT_NE(english, nullptr);
  for (const char* term : {"Level", "GetReward", "NewItemUnlocked", "Unlock_get"})
    EXPECT_TRUE(english->terms.contains(term)) << term;
  for (const auto& language : source->languages) {
    const auto* table = engine::Resources::Load<TermTable>("Localization/" + language.code);
    ASSERT_NE(table, nullptr) << language.name;
    for (const auto& [term, text] : english->terms) {
      auto it = table->terms.find(term);
      if (it == table->terms.end()) {
        ADD_FAILURE() << language.name << " lacks " << term;
        // Moves on to the next term, since the checks below would read through an end iterator.
        continue;
      }
      EXPECT_FALSE(it->second.empty()) << language.name << " " << term;
      EXPECT_EQ(PlaceholdersOf(it->second), PlaceholdersOf(text)) << language.name << " " << term;
    }
    // Each English term has been looked up by now, so if none was missing, a larger count means
    // terms that English does not have.
    EXPECT_EQ(table->terms.size(), english->terms.size()) << language.name << " has terms English lacks";
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(ShippedTablesTest, TheUiFontHasAGlyphForEveryCharacter) {
  std::ifstream in("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", std::ios::binary);
  if (!in) GTEST_SKIP() << "the UI font is not installed";
  // The font structure keeps a pointer into this buffer and does not copy it, so the buffer has to
  // live through all the glyph lookups.
  const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo font;
  // The file is a font collection, so the offset of its first font is looked up before that font
  // is opened.
  ASSERT_TRUE(stbtt_InitFont(&font, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)));
  for (const char* code : {"en", "zh-CN", "zh-TW"}) {
    const auto* table = engine::Resources::Load<TermTable>(std::string("Localization/") + code);
    ASSERT_NE(table, nullptr) << code;
    for (const auto& [term, text] : table->terms) {
      // The loop has no step of its own because NextCodePoint advances i.
      for (std::size_t i = 0; i < text.size();) {
        const std::uint32_t c = NextCodePoint(text, i);
        // Glyph index 0 means that the font has no glyph for the character.
        EXPECT_NE(stbtt_FindGlyphIndex(&font, static_cast<int>(c)), 0)
            << code << " " << term << ": U+" << std::hex << c << " has no glyph";
      }
    }
  }
}

}  // namespace
