// A safe-area panel keeps its contents out of a phone's notch and home bar, on any screen.
#include "engine/ui/layout_group.h"
#include "engine/ui/safe_area.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

class SafeAreaTest : public UiTest {
 protected:
  // A scaled root canvas (as the game's pages use) with a safe-area panel and a button
  // anchored to the panel's top edge.
  void Build() {
    canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {640, 360};
    scaler->matchWidthOrHeight = 1.f;
    GameObject* go = CreateUiObject("SafeArea", canvas->transform());
    safeArea = go->AddComponent<SafeArea>();
    panel = static_cast<RectTransform*>(go->transform());
    topButton = MakeImage("Top", panel, 0, 0, 100, 20);
    auto* rt = topButton->rectTransform();
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetAnchoredPosition({0, 0});
  }
  Canvas* canvas = nullptr;
  SafeArea* safeArea = nullptr;
  RectTransform* panel = nullptr;
  Image* topButton = nullptr;
};

TEST_F(SafeAreaTest, PanelFollowsTheSafeAreaThroughNotchesAndResizes) {
  Build();
  struct Step {
    const char* what;
    int width, height;
    Rect override;  // empty: the desktop's full screen
    Rect want;
  };
  const Step steps[] = {
      {"desktop: the whole screen", 1280, 720, {}, {0, 0, 1280, 720}},
      {"portrait phone with a notch and a home bar", 720, 1560, {0, 68, 720, 1392}, {0, 68, 720, 1392}},
      {"landscape phone, notch on the left", 1560, 720, {88, 42, 1384, 678}, {88, 42, 1384, 678}},
      {"notch gone again", 1560, 720, {}, {0, 0, 1560, 720}},
      // A safe area from a bigger screen is cut to the screen instead of pushing past it.
      {"screen shrank under a stale safe area", 640, 480, {0, 40, 1280, 900}, {0, 40, 640, 440}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    Screen::width = s.width;
    Screen::height = s.height;
    Screen::safeAreaOverride = s.override;
    Frame();
    ExpectRect(panel->ScreenRect(), s.want, 1e-2f);
    // What is anchored to the panel's top edge sits just below the notch.
    EXPECT_NEAR(topButton->rectTransform()->ScreenRect().yMax(), s.want.yMax(), 1e-2f);
  }
}

TEST_F(SafeAreaTest, FitsAtOnceAndOnlyWhileLive) {
  Screen::safeAreaOverride = {0, 34, 1280, 646};
  Build();
  // Usable in the frame it was made, before any layout pass ran.
  ExpectRect(panel->ScreenRect(), {0, 34, 1280, 646});

  // Disabled, it leaves the panel where it is (a page may place it by hand).
  safeArea->set_enabled(false);
  Screen::safeAreaOverride = {0, 0, 1280, 600};
  Frame();
  ExpectRect(panel->ScreenRect(), {0, 34, 1280, 646});
  safeArea->set_enabled(true);
  Frame();
  ExpectRect(panel->ScreenRect(), {0, 0, 1280, 600});
}

}  // namespace
