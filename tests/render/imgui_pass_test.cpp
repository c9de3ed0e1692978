// The GUI pass runs headless: a behaviour's OnGUI button answers an injected click.
#include <gtest/gtest.h>
#include <imgui.h>

#include "../core/engine_fixture.h"
#include "engine/core/game_object.h"
#include "engine/render/imgui_pass.h"

using namespace engine;

namespace {

// Drives the ImGui pass without a window, using a small panel that records how often it was drawn,
// how often its button fired and where that button ended up on screen. The tests run a few frames
// so the panel is laid out, inject mouse states at the recorded centre or away from it, step one
// frame per state, then compare the counters and the pass's claim on the pointer. The fixture
// installs the pass once the engine is up and takes it down before the engine goes.
class DebugButton : public MonoBehaviour {
 public:
  int clicks = 0;
  int guiCalls = 0;
  ImVec2 buttonCentre{0, 0};
  void OnGUI() override {
    ++guiCalls;
    ImGui::SetNextWindowPos(ImVec2(20, 20));
    ImGui::SetNextWindowSize(ImVec2(200, 100));
    ImGui::Begin("Debug");
    if (ImGui::Button("Add coins", ImVec2(120, 30))) ++clicks;
    ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    // The centre is measured from the drawn item, since title bar and padding shift the button
    // inside the window. The rect calls refer to the last item submitted, so they must directly
    // follow the button.
    buttonCentre = ImVec2((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
    ImGui::End();
  }
};

class ImGuiPassTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ImGuiPass::Install();
  }
  void TearDown() override {
    ImGuiPass::ClearInjectedMouse();
    ImGuiPass::Uninstall();
    EngineTest::TearDown();
  }
};

TEST_F(ImGuiPassTest, InjectedClickPressesTheButton) {
  auto* gui = GameObject::Create("Panel")->AddComponent<DebugButton>();
  Engine::RunFrames(2);  // lay the window out
  ASSERT_EQ(gui->guiCalls, 2);
  ImVec2 c = gui->buttonCentre;
  // The window starts at x = 20, so a larger value shows the button was laid out; an unset centre
  // would still be 0.
  ASSERT_GT(c.x, 20.f);

  // Hover with the button up first, so that the next frame sees a fresh press over the button.
  ImGuiPass::InjectMouse(c.x, c.y, false);
  Engine::RunFrames(1);
  ImGuiPass::InjectMouse(c.x, c.y, true);
  Engine::RunFrames(1);
  EXPECT_EQ(gui->clicks, 0);  // a button fires on release
  ImGuiPass::InjectMouse(c.x, c.y, false);
  Engine::RunFrames(1);
  EXPECT_EQ(gui->clicks, 1);
  EXPECT_TRUE(ImGuiPass::WantCaptureMouse());
}

TEST_F(ImGuiPassTest, PressOutsideOrDisabledBehaviourDoesNothing) {
  auto* gui = GameObject::Create("Panel")->AddComponent<DebugButton>();
  Engine::RunFrames(2);
  for (bool down : {false, true, false}) {
    // The panel covers x 20 to 220 and y 20 to 120, so this point misses it.
    ImGuiPass::InjectMouse(600, 400, down);
    Engine::RunFrames(1);
  }
  EXPECT_EQ(gui->clicks, 0);
  EXPECT_FALSE(ImGuiPass::WantCaptureMouse());

  gui->set_enabled(false);
  int calls = gui->guiCalls;
  Engine::RunFrames(2);
  EXPECT_EQ(gui->guiCalls, calls);
}

TEST_F(ImGuiPassTest, IdlesWhileNoBehaviourDrawsAGui) {
  const int framesBefore = ImGui::GetFrameCount();
  // Earlier tests in the same process may have advanced the counter and built the atlas, so the
  // atlas check runs only at zero.
  const bool fresh = framesBefore == 0;  // no GUI frame yet in this process
  Engine::RunFrames(3);
  EXPECT_EQ(ImGui::GetFrameCount(), framesBefore);
  if (fresh) {
    EXPECT_FALSE(ImGui::GetIO().Fonts->IsBuilt()) << "the atlas waits for the first GUI frame";
  }

  auto* gui = GameObject::Create("Panel")->AddComponent<DebugButton>();
  Engine::RunFrames(2);
  EXPECT_EQ(gui->guiCalls, 2);
  EXPECT_TRUE(ImGui::GetIO().Fonts->IsBuilt());
  ImGuiPass::InjectMouse(gui->buttonCentre.x, gui->buttonCentre.y, false);
  Engine::RunFrames(1);
  ASSERT_TRUE(ImGuiPass::WantCaptureMouse());

  // Once the panel goes, the pointer over where it was belongs to the game again.
  gui->set_enabled(false);
  const int framesAfter = ImGui::GetFrameCount();
  Engine::RunFrames(2);
  EXPECT_EQ(ImGui::GetFrameCount(), framesAfter);
  EXPECT_FALSE(ImGuiPass::WantCaptureMouse());
}

}  // namespace

TEST_F(ImGuiPassTest, UninstallingThePassLeavesNoFrameAndNoCapturedPointer) {
  auto* gui = GameObject::Create("Panel")->AddComponent<DebugButton>();
  Engine::RunFrames(2);
  ImGuiPass::InjectMouse(gui->buttonCentre.x, gui->buttonCentre.y, false);
  Engine::RunFrames(1);
  ASSERT_TRUE(ImGuiPass::WantCaptureMouse());

  // TearDown uninstalls again after this, so Uninstall must tolerate a second call.
  ImGuiPass::Uninstall();
  EXPECT_FALSE(ImGuiPass::WantCaptureMouse()) << "a pass that is gone holds no pointer";
  const int calls = gui->guiCalls;
  Engine::RunFrames(2);
  EXPECT_EQ(gui->guiCalls, calls);
  EXPECT_FALSE(ImGuiPass::WantCaptureMouse());
}
