// The immediate-mode debug GUI draws Chinese labels with real glyphs, not ImGui's '?'.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdio>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/imgui_pass.h"
#include "engine/ui/font.h"

using namespace engine;

namespace {

// The pass builds its atlas before the first frame some behaviour draws a GUI in.
class EmptyPanel : public MonoBehaviour {
 public:
  void OnGUI() override {}
};

class GuiFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    ImGuiPass::Install();
    GameObject::Create("Panel")->AddComponent<EmptyPanel>();
    Engine::Frame();
  }
  void TearDown() override {
    ImGuiPass::Uninstall();
    Engine::Reset();
  }
  // The code points of `text` the GUI font has no full glyph for, as "U+XXXX" words.
  static std::string Missing(const std::string& text) {
    ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
    std::string missing;
    for (size_t i = 0; i < text.size();) {
      std::uint32_t c = DecodeUtf8(text, i);
      const ImFontGlyph* g = font->FindGlyphNoFallback(static_cast<ImWchar>(c));
      // Ideographs are full-width: as wide as the font is tall, not a narrow stand-in.
      if (!g || (IsCjk(c) && g->AdvanceX < font->FontSize * 0.8f)) {
        char name[16];
        std::snprintf(name, sizeof name, "U+%04X ", c);
        missing += name;
      }
    }
    return missing;
  }
};

TEST_F(GuiFontTest, DebugPanelLabelsHaveChineseGlyphs) {
  // Labels of the kind the debug panel shows: system information, toggles, punctuation.
  const char* labels[] = {"显示/隐藏 统计Monitor", "降低一级图形质量", "处理器数量：", "去除激励之外的广告",
                          "隐藏 / 显示 UI", "开/关 所有广告", "显存：", "项目版本： 1.0 [最低]"};
  for (const char* label : labels) EXPECT_EQ(Missing(label), "") << label;
}

TEST_F(GuiFontTest, RarerCharactersAreAddedBeforeTheNextFrame) {
  const std::string label = "全屏 (可能会影响游戏逻辑)";
  ASSERT_NE(Missing(label), "");  // 屏, 逻 and 辑 are outside the common set
  ImGuiPass::AddGlyphs(label);
  Engine::Frame();
  EXPECT_EQ(Missing(label), "");
  EXPECT_EQ(Missing("显卡供应商："), "");  // the common set is still there
}

}  // namespace
