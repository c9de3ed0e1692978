// The splash: the game scene activates only after two seconds, and after a slow load on
// the first frame past 90 %; the splash ad is asked for at that moment. The game scene's
// screen controller fades in from black and places the overlay under the safe area.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/tween/tween.h"
#include "game/ui/scenes/game_ui_controller.h"
#include "game/ui/scenes/scenes_manager.h"
#include "game/ui/scenes/splash_canvas.h"
#include "game/ui/scenes/ui_controller.h"
#include "game/ui/ui_manager.h"
#include "game/templates/game_templates.h"
#include "kit/ads/ads_manager.h"
#include "kit/core/build_config.h"
#include "kit/core/lumakit_manager.h"
#include "kit/localization/language_manager.h"
#include "kit/notifications/android_notification_sender.h"
#include "kit/notifications/local_notification_service.h"
#include "kit/realname/cadpa_canvas.h"
#include "kit/time/time_manager.h"
#include "kit_core/kit_fixture.h"

namespace {

class SplashTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    Clean();
    engine::UiSystem::Install();
    TweenInitModule{}.CreateComponent(engine::GameObject::Create("Initialiser"));
    SplashCanvas::RegisterScene();
    engine::SceneManager::RegisterScene("Game", [](engine::Scene&) { engine::GameObject::Create("GameMarker"); });
  }
  void TearDown() override {
    engine::SceneManager::asyncProgressPerFrame = 0.3f;
    Clean();
    KitTest::TearDown();
  }
  static void Clean() {
    AdsManager::Reset();
    ScenesManager::Reset();
    UIController::Reset();
    AndroidNotificationSender::Reset();
    LocalNotificationService::Reset();
    LanguageManager::Reset();
  }
  static bool InGame() {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s && s->name == "Game";
  }
  // Seconds of the fixed clock until the game scene is active (at most `limit`).
  static double SecondsToGame(double limit) {
    engine::SceneManager::LoadScene(SplashCanvas::kSceneName);
    const double start = engine::Time::time;
    while (!InGame() && engine::Time::time - start < limit) engine::Engine::Frame();
    return engine::Time::time - start;
  }
};

TEST_F(SplashTest, AFastLoadStillWaitsTwoSecondsAndTheSplashAdIsAskedForThen) {
  engine::SceneManager::LoadScene(SplashCanvas::kSceneName);
  engine::Engine::RunSeconds(1.9);
  EXPECT_FALSE(InGame());
  EXPECT_EQ(ScenesManager::SceneLoadStatus, SceneLoadStatus::WaitForActivation);  // loaded long ago
  EXPECT_FALSE(AdsManager::CanShowSplash());
  EXPECT_TRUE(LumakitManager::IsInitialized());  // the splash brought the kit up
  engine::Engine::RunSeconds(0.2);
  EXPECT_TRUE(InGame());
  EXPECT_NE(engine::GameObject::Find("GameMarker"), nullptr);
  EXPECT_TRUE(AdsManager::CanShowSplash());  // the first start asks, and shows nothing
}

// A press and release at the button's centre, a frame each.
void Tap(const engine::Button* button) {
  const engine::Rect r = static_cast<engine::RectTransform*>(button->gameObject()->transform())->ScreenRect();
  const engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
  engine::Input::PushPointer(engine::PointerEvent::Type::Down, at);
  engine::Engine::Frame();
  engine::Input::PushPointer(engine::PointerEvent::Type::Up, at);
  engine::Engine::Frame();
}

TEST_F(SplashTest, TheAgeNoticeHoldsTheSplashUntilOk) {
  // As in the game: the kit's start-up makes the pages' root canvas, whose touch surface
  // covers the whole screen, while the splash is up.
  RegisterGameTemplates();
  LumakitManager::hooks.pages = [] { UIManager::Init(); };
  engine::SceneManager::LoadScene(SplashCanvas::kSceneName);
  engine::Engine::RunSeconds(0.5);
  auto* splash = engine::GameObject::Find("SplashCanvas")->GetComponent<SplashCanvas>();
  Tap(splash->CADPABtn);
  CADPACanvas* notice = engine::FindObjectOfType<CADPACanvas>();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(engine::Time::timeScale, 0.f);
  engine::Engine::RunSeconds(3.0);
  EXPECT_FALSE(InGame());  // paused: the splash's two seconds stand still
  engine::Ref<CADPACanvas> held = notice;
  Tap(notice->btnOK);
  EXPECT_EQ(engine::Time::timeScale, TimeManager::TimeScale);
  engine::Engine::RunSeconds(2.5);
  EXPECT_TRUE(InGame());
  EXPECT_FALSE(held);  // destroyed two seconds after OK
  LumakitManager::hooks.pages = nullptr;
  UIManager::Reset();
}

TEST_F(SplashTest, ASlowLoadKeepsTheSplashUpUntilItIsReady) {
  struct Case {
    const char* name;
    double loadSeconds;  // until the loader reaches 90 %
    double from, to;     // the game scene activates in this window
  };
  const Case cases[] = {{"fast", 0.05, 2.0, 2.1}, {"slow", 3.0, 3.0, 3.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScenesManager::Reset();
    engine::SceneManager::asyncProgressPerFrame = static_cast<float>(0.9 / (c.loadSeconds * 60.0));
    const double t = SecondsToGame(6.0);
    EXPECT_TRUE(InGame());
    EXPECT_GE(t, c.from);
    EXPECT_LE(t, c.to);
  }
}

TEST_F(SplashTest, SplashPicksItsLogoAndRegistrationText) {
  AppConfig config;
  config.Logo = "logo";
  config.LogoTW = "logo_tw";
  config.LogoEn = "logo_en";
  config.Logo2 = "logo2";
  config.AppName2 = "Park";
  struct Case {
    const char* language;
    const char* appName;
    const char* logo;
  };
  const Case cases[] = {{"Chinese (Simplified)", "", "logo"},
                        {"Chinese (Traditional)", "", "logo_tw"},
                        {"English", "", "logo_en"},
                        {"English", "Parking Fever", "logo2"},
                        {"English", "Other", "logo_en"}};
  for (const Case& c : cases) EXPECT_EQ(SplashCanvas::ChooseLogo(config, c.language, c.appName), c.logo) << c.language;
  config.LogoEn.clear();
  EXPECT_EQ(SplashCanvas::ChooseLogo(config, "English", ""), "logo");
  EXPECT_EQ(SplashCanvas::RegistrationText("2021SR1"), "软著登记号: 2021SR1");
  EXPECT_EQ(SplashCanvas::RegistrationText(""), "");
}

// On a phone with a notch and a home bar every text and the notice button stay inside the
// safe area; only the background fills the screen.
TEST_F(SplashTest, TheSplashsTextsAndButtonKeepInsideTheSafeArea) {
  engine::Screen::width = 720;
  engine::Screen::height = 1280;
  engine::Screen::safeAreaOverride = {0, 60, 720, 1140};
  engine::SceneManager::LoadScene(SplashCanvas::kSceneName);
  engine::Engine::RunFrames(2);
  std::vector<engine::Text*> texts;
  auto* splash = engine::GameObject::Find("SplashCanvas");
  ASSERT_NE(splash, nullptr);
  splash->GetComponentsInChildren(texts);
  std::vector<engine::Graphic*> shown;
  for (engine::Text* t : texts) shown.push_back(t);
  if (auto* button = splash->GetComponentInChildren<engine::Button>()) shown.push_back(button->targetGraphic.Get());
  ASSERT_GE(shown.size(), 3u);
  const engine::Rect safe = engine::Screen::safeArea();
  for (const engine::Graphic* g : shown) {
    if (!g || !g->gameObject()->activeInHierarchy()) continue;
    const engine::Rect r = engine::RectTransformOf(g->gameObject())->ScreenRect();
    EXPECT_TRUE(r.y >= safe.y - 0.5f && r.yMax() <= safe.yMax() + 0.5f && r.x >= safe.x - 0.5f &&
                r.xMax() <= safe.xMax() + 0.5f)
        << g->gameObject()->name << ": " << r.x << "," << r.y << " " << r.width << "x" << r.height;
  }
  engine::Screen::safeAreaOverride = {};
  engine::Screen::width = 1280;
  engine::Screen::height = 720;
}

TEST_F(SplashTest, TheGameSceneFadesInFromBlackAndTheOverlaySitsUnderTheSafeArea) {
  engine::Screen::safeAreaOverride = {0, 0, 1280, 660};
  UIController* ui = UIController::Create();
  ASSERT_NE(ui, nullptr);
  engine::Engine::Frame();
  EXPECT_EQ(UIController::instance, ui);
  ASSERT_NE(UIController::GameUI(), nullptr);
  EXPECT_TRUE(UIController::BlackFadeCanvas()->enabled());
  EXPECT_NEAR(UIController::BlackFadePanel()->color.a, 1.f, 0.05f);
  engine::Engine::RunSeconds(0.6);
  EXPECT_NEAR(UIController::BlackFadePanel()->color.a, 0.f, 1e-3f);
  EXPECT_FALSE(UIController::BlackFadeCanvas()->enabled());
  EXPECT_FLOAT_EQ(UIController::SafeAreaTopOffset(), 60.f);
  EXPECT_EQ(UIController::GameUI()->safeAreaPanel->anchoredPosition().y, -60.f);
  // The shipped build enables the debug panel: the development buttons show.
  EXPECT_TRUE(UIController::GameUI()->devPanel->activeSelf());
  UIController::GameUI()->HideButton();
  EXPECT_FALSE(UIController::GameUI()->devPanel->activeSelf());
  engine::Screen::safeAreaOverride = {};
}

// The player's program keeps the development buttons hidden even though the shipped
// configuration allows them: only the development switches show them.
TEST_F(SplashTest, ThePlayersBuildHidesTheDevelopmentButtons) {
  BuildConfig::developmentSwitches = false;
  UIController::Create();
  engine::Engine::Frame();
  ASSERT_NE(UIController::GameUI(), nullptr);
  EXPECT_FALSE(UIController::GameUI()->devPanel->activeSelf());
}

}  // namespace
