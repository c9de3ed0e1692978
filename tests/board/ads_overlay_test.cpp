// The play loop's ads through the desktop SDK emulator, clicked like a player: the
// level-complete page's x5 offer and the defeat page's rewarded retry pay only through
// the video's claim button, and with the remote rule "end" 1, "end_fre" 1 every won level
// is followed by the interstitial, but not right after a rewarded video.
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/ui/pages/defeat_page/defeat_page.h"
#include "game/ui/pages/settle_page/settle_page.h"
#include "kit/ads/ads_manager.h"
#include "kit/app/app_manager.h"
#include "kit/native/sdk_emulator.h"

using namespace boardtest;
using namespace engine;

namespace {

class AdsOverlayTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    emulator = SdkEmulator::Install(dir.string());
    emulator->config().rewardVideoSeconds = 1.f;
    emulator->config().interstitialSeconds = 1.f;
    emulator->config().remote["end"] = 1;
    emulator->config().remote["end_fre"] = 1;
    AppManager::Init();
    AdsManager::Init();
    AddLevel(LevelJson(4, 4, {{kCar, 0, 0}}));
    AddLevel(LevelJson(5, 5, {{kCar, 1, 1}, {kCar, 3, 2}}));
    StartGame(0);
  }
  void TearDown() override {
    AdsManager::Reset();
    AppManager::Reset();
    AndroidBridge::ResetClasses();
    BoardTest::TearDown();
  }
  static const UIConfig& Ui() { return *ConfigManager::UIConfig(); }
  // A finger's tap on the middle of a button as last drawn.
  static void Tap(const Button* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->gameObject()->activeInHierarchy()) << button->gameObject()->name;
    Engine::Frame();
    const Rect r = static_cast<const RectTransform*>(button->transform())->ScreenRect();
    const Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    Input::PushPointer(PointerEvent::Type::Down, centre);
    Engine::Frame();
    Input::PushPointer(PointerEvent::Type::Up, centre);
    Engine::Frame();
  }
  AdOverlayCanvas* Overlay() const { return emulator->ExistingOverlay(); }
  std::shared_ptr<SdkEmulator> emulator;
};

TEST_F(AdsOverlayTest, TheFiveTimesOfferPaysFiftyCoinsOnLevelOneOnlyThroughTheClaimButton) {
  auto* settle = dynamic_cast<SettlePage*>(UIManager::Open(Ui().Settle()));
  ASSERT_NE(settle, nullptr);
  ASSERT_TRUE(RunUntil([&] { return settle->sliderDone; }, 3.0));
  Run(0.5);
  Tap(settle->moreCoinsBtn);
  ASSERT_NE(Overlay(), nullptr);
  ASSERT_TRUE(Overlay()->RewardedVideoShown());
  Tap(Overlay()->closeRewardedVideo);
  Run(0.5);
  EXPECT_EQ(GameController::CoinsCount(), 0) << "closing the video pays nothing";
  EXPECT_TRUE(UIManager::IsOpened(Ui().Settle()));

  Tap(settle->moreCoinsBtn);
  ASSERT_TRUE(Overlay()->RewardedVideoShown());
  Run(1.1);  // the countdown
  Tap(Overlay()->getVideoReward);
  Engine::Frame();  // the SDK's watched message arrives at the start of a frame
  EXPECT_EQ(GameController::CoinsCount(), 50);
  ASSERT_TRUE(RunUntil([] { return !UIManager::IsOpened(ConfigManager::UIConfig()->Settle()); }, 5.0));
  EXPECT_EQ(GameController::CurrentLevelId(), 1);
  EXPECT_FALSE(Overlay()->InterstitialShown()) << "no interstitial right after a rewarded video";
}

TEST_F(AdsOverlayTest, AWonLevelIsFollowedByTheInterstitialWhenTheRemoteRuleSaysSo) {
  auto* settle = dynamic_cast<SettlePage*>(UIManager::Open(Ui().Settle()));
  ASSERT_TRUE(RunUntil([&] { return settle->sliderDone; }, 3.0));
  Run(0.5);
  Tap(settle->nextLevelBtn);
  ASSERT_TRUE(RunUntil([&] { return Overlay() && Overlay()->InterstitialShown(); }, 5.0));
  EXPECT_FALSE(Overlay()->closeInterstitial->gameObject()->activeSelf());
  Run(1.1);
  Tap(Overlay()->closeInterstitial);
  EXPECT_FALSE(Overlay()->InterstitialShown());
}

TEST_F(AdsOverlayTest, TheDefeatPagesRewardedRetryGoesThroughTheVideo) {
  auto* defeat = dynamic_cast<DefeatPage*>(UIManager::Open(Ui().Defeat()));
  ASSERT_NE(defeat, nullptr);
  Run(1.6);
  UITouchHandler::CanReplay = true;
  Tap(defeat->retryLeftStepsBtn);
  ASSERT_NE(Overlay(), nullptr);
  ASSERT_TRUE(Overlay()->RewardedVideoShown());
  EXPECT_TRUE(UIManager::IsOpened(Ui().Defeat())) << "open until the video has been watched";
  Run(1.1);
  Tap(Overlay()->getVideoReward);
  ASSERT_TRUE(RunUntil([] { return !UIManager::IsOpened(ConfigManager::UIConfig()->Defeat()); }, 2.0));
  EXPECT_TRUE(LevelController::isReplaying);
}

// A phone's notch and home bar: the main page's banner sits above the bottom inset, and one
// at the top under the top inset, also after the screen changed.
TEST_F(AdsOverlayTest, TheBannerKeepsInsideTheSafeArea) {
  ASSERT_NE(Overlay(), nullptr);
  ASSERT_TRUE(Overlay()->BannerShown()) << "the main page asks for its banner";
  auto banner = [&] {
    Engine::Frame();
    return static_cast<const RectTransform*>(Overlay()->bannerObject->transform())->ScreenRect();
  };
  Screen::safeAreaOverride = {0, 60, static_cast<float>(Screen::width), static_cast<float>(Screen::height - 140)};
  EXPECT_NEAR(banner().y, 60.f, 0.5f);
  Overlay()->ShowBanner(true, "Top");
  EXPECT_NEAR(banner().yMax(), static_cast<float>(Screen::height - 80), 0.5f);
  Screen::safeAreaOverride = {};
  EXPECT_NEAR(banner().yMax(), static_cast<float>(Screen::height), 0.5f);
}

}  // namespace
