// The debug panel: the console's ring of 200 lines with its counters and filters, and the
// window drawn through ImGui's own frame (headless) with the sections in the order added.
#include <imgui.h>
#include <imgui_internal.h>  // FindWindowByName

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/imgui_pass.h"
#include "kit/gm/gm_canvas.h"
#include "kit_services_fixture.h"

using engine::LogType;

namespace {

// The panel outlives a test through statics: the injected mouse, the installed ImGui pass and
// GMManager. Teardown therefore takes the ImGui part down first and leaves GMManager to the base
// class, whose ResetServices resets it.
class GMPanelTest : public KitServicesTest {
 protected:
  void TearDown() override {
    engine::ImGuiPass::ClearInjectedMouse();
    engine::ImGuiPass::Uninstall();
    KitServicesTest::TearDown();
  }
  // Returns null when the build switches allow no panel, so callers must check the result before
  // using it. It reads the switches as they stand at the call, so they have to be set beforehand.
  static GMManager* OpenPanel() {
    GMCanvas::RegisterTemplate();
    GMManager::Init();
    return GMManager::instance;
  }
};

TEST_F(GMPanelTest, ThePanelComesOnlyWithTheDevelopmentSwitchesAndItsButtonOnlyWithGM) {
  BuildConfig* build = LumakitManager::BuildConfig();
  ASSERT_NE(build, nullptr);
  // The loop below overwrites the switches in the shared BuildConfig, so their values are kept
  // here and put back at the end for the tests that follow.
  const bool shipped[3] = {build->IsGMEnabled, build->AdDebug, build->AnalyticsDebug};
  // The first row has each single switch on but development off, and gets no panel. With
  // development on, ads alone bring the panel with the ad text and no button, and GM alone brings
  // the button without the ad text.
  const struct {
    bool development, gm, ads, analytics;
    bool panel, button, adText;
  } cases[] = {{false, true, true, true, false, false, false},
               {true, false, false, false, false, false, false},
               {true, false, true, false, true, false, true},
               {true, true, false, false, true, true, false}};
  for (const auto& c : cases) {
    BuildConfig::developmentSwitches = c.development;
    build->IsGMEnabled = c.gm;
    build->AdDebug = c.ads;
    build->AnalyticsDebug = c.analytics;
    GMManager* gm = OpenPanel();
    EXPECT_EQ(gm != nullptr, c.panel) << c.development << c.gm << c.ads;
    if (gm) {
      EXPECT_EQ(gm->gmButton->activeSelf(), c.button);
      EXPECT_EQ(gm->adDebug->activeSelf(), c.adText);
      // The panel is destroyed at once, so the next row's OpenPanel cannot meet the one built
      // under this row's switches.
      engine::GameObject::DestroyImmediate(gm->gameObject());
    }
    GMManager::Reset();
  }
  build->IsGMEnabled = shipped[0];
  build->AdDebug = shipped[1];
  build->AnalyticsDebug = shipped[2];
  BuildConfig::developmentSwitches = true;
}

TEST_F(GMPanelTest, TheConsoleKeepsTheLast200LinesCountsEveryKindAndFilters) {
  GMManager* gm = OpenPanel();
  ASSERT_NE(gm, nullptr);
  GMManager::ClearLogs();  // what start-up logged
  for (int i = 0; i < 150; ++i) engine::Debug::Log(engine::Str("line ", i));
  engine::Debug::LogWarning("a warning");
  EXPECT_FALSE(GMManager::FpsRed());
  engine::Debug::LogAssertion("an assertion");
  EXPECT_TRUE(GMManager::FpsRed()) << "an error (or worse) turns the FPS readout red";
  engine::Debug::LogException("an exception");
  for (int i = 150; i < 200; ++i) engine::Debug::LogError(engine::Str("line ", i));
  gm->currentLogIndex = 10;
  // 203 lines: the three oldest are dropped, the selection moves with its line.
  ASSERT_EQ(GMManager::LogCount(), 200);
  EXPECT_EQ(GMManager::GetLog(0).message, "line 3");
  EXPECT_EQ(GMManager::GetLog(199).message, "line 199");
  EXPECT_EQ(GMManager::GetLog(7).message, "line 10");
  engine::Debug::Log("one more");
  EXPECT_EQ(GMManager::GetLog(0).message, "line 4");
  EXPECT_EQ(gm->currentLogIndex, 9);
  EXPECT_EQ(GMManager::GetLog(gm->currentLogIndex).message, "line 13");

  // By the line's place in all 204 logged (the four oldest are gone).
  const struct {
    // Numbered from 0: 0 to 149 are the info lines, 150 the warning, 151 the assertion (kept as
    // Fatal), 152 the exception (kept as Error), 153 to 202 the errors and 203 "one more". The
    // exception is thus found at index 152 - 4 = 148.
    int logged;
    const char* type;
  } kinds[] = {{149, "Info"}, {150, "Warning"}, {151, "Fatal"}, {152, "Error"}, {202, "Error"}, {203, "Info"}};
  for (const auto& k : kinds) EXPECT_EQ(GMManager::GetLog(k.logged - 4).type, k.type) << k.logged;
  EXPECT_EQ(GMManager::GetLog(0).time.size(), 8u) << "HH:mm:ss";
  // Counters count every line, kept or not.
  EXPECT_EQ(GMManager::InfoCount(), 151);
  // The 51 errors below are the 50 logged in the loop and the exception.
  EXPECT_EQ(GMManager::WarningCount(), 1);
  EXPECT_EQ(GMManager::FatalCount(), 1);
  EXPECT_EQ(GMManager::ErrorCount(), 51);

  auto shown = [&] {
    int n = 0;
    for (int i = 0; i < GMManager::LogCount(); ++i) n += gm->Shown(i);
    return n;
  };
  gm->showErrorLog = false;
  // The four dropped lines were all info, so the ring holds 147 info lines, 51 errors, the warning
  // and the assertion. Without errors 149 remain, and without info the last 2.
  EXPECT_EQ(shown(), 200 - 51);
  gm->showInfoLog = false;
  EXPECT_EQ(shown(), 2);
  gm->showWarningLog = gm->showFatalLog = false;
  EXPECT_EQ(shown(), 0);

  GMManager::ClearLogs();
  EXPECT_EQ(GMManager::LogCount(), 0);
  EXPECT_EQ(GMManager::ErrorCount() + GMManager::InfoCount(), 0);
  EXPECT_EQ(gm->currentLogIndex, -1);
  EXPECT_FALSE(GMManager::FpsRed()) << "white again after Clear";
  errors.clear();
}

TEST_F(GMPanelTest, TheWindowDrawsTheSectionsInTheOrderAddedAndCostsNothingWhileClosed) {
  engine::ImGuiPass::Install();
  GMManager* gm = OpenPanel();
  ASSERT_NE(gm, nullptr);
  std::vector<std::string> drawn;
  int clicks = 0;
  ImVec2 button{0, 0};
  GMManager::AddSection("First", [&](GMGui& gui) {
    drawn.push_back("first");
    gui.Label("first");
  });
  GMManager::AddSection("Second", [&](GMGui& gui) {
    drawn.push_back("second");
    if (gui.Button("Press me")) ++clicks;
    // ImGui reports the rectangle of the last item submitted, so it has to be read right after the
    // button. The centre is kept for the mouse injected later.
    const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    button = ImVec2((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
  });
  GMManager::AddSection("First", [&](GMGui&) { drawn.push_back("first again"); });  // keeps its place

  engine::Engine::RunFrames(2);
  EXPECT_FALSE(engine::World::Get().HasGui()) << "no window open: the GUI pass has nothing to run";
  EXPECT_TRUE(drawn.empty());

  gm->OnGMClick();
  gm->Expand();  // the shrunk window's FPS button: the Instruct tab, expanded
  EXPECT_EQ(gm->debugType, DebugType::Instruct);
  drawn.clear();
  engine::Engine::RunFrames(2);
  EXPECT_TRUE(engine::World::Get().HasGui());
  // After the kit's own sections, the test's two, once each per frame.
  EXPECT_EQ(drawn, (std::vector<std::string>{"first again", "second", "first again", "second"}));
  ASSERT_NE(ImGui::FindWindowByName("DEBUGGER"), nullptr);

  // Hover, press and release get a frame each, because an ImGui button answers when the mouse is
  // released over the item it was pressed on.
  engine::ImGuiPass::InjectMouse(button.x, button.y, false);
  engine::Engine::RunFrames(1);
  engine::ImGuiPass::InjectMouse(button.x, button.y, true);
  engine::Engine::RunFrames(1);
  engine::ImGuiPass::InjectMouse(button.x, button.y, false);
  engine::Engine::RunFrames(1);
  EXPECT_EQ(clicks, 1) << "a section's button answers a click on it";

  // The same call that opened the panel closes it again, and the sections are no longer run.
  gm->OnGMClick();
  drawn.clear();
  engine::Engine::RunFrames(2);
  EXPECT_TRUE(drawn.empty());
  EXPECT_FALSE(engine::World::Get().HasGui());
  errors.clear();
}

}  // namespace
