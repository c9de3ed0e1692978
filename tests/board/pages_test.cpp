// The play loop's pages on a running game, pressed through the real input path: the
// level-complete page's coins and present gauge, the defeat page's retries, the main
// page's layout and rules, coin flights and emoji bubbles.
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/audio/game_audio_controller.h"
#include "game/ui/pages/emoji_page/emoji_item.h"
#include "game/ui/pages/emoji_page/emoji_page.h"
#include "game/ui/pages/fly_coin_page/fly_coin.h"
#include "game/ui/pages/fly_coin_page/fly_coin_page.h"
#include "game/ui/pages/defeat_page/defeat_page.h"
#include "game/ui/pages/main_page/main_page.h"
#include "game/ui/pages/page_links.h"
#include "game/ui/pages/present_page/present_page.h"
#include "game/ui/pages/settle_page/settle_page.h"
#include "kit/ads/ads_manager.h"
#include "kit/ads/i_ads_handler.h"
#include "kit/app/app_manager.h"
#include "kit/app/i_app_handler.h"
#include "kit/localization/loc.h"

using namespace boardtest;
using namespace engine;

namespace {

// Rewarded videos that are always ready and pay only when the test says the video was
// watched to its end.
class VideoAds : public IAdsHandler {
 public:
  std::function<void()> reward;
  int videos = 0;
  const std::string& RewardVideoId() const override { return id_; }
  void SetRewardVideoId(const std::string& id) override { id_ = id; }
  void Init() override {}
  void ShowSplash() override {}
  void ShowBanner(const std::string&, const std::string&, BannerPos) override {}
  void HideBanner() override {}
  bool IsInterVideoReady() override { return false; }
  void ShowInterVideo(const std::string&, const std::string&) override {}
  bool IsRewardVideoReady() override { return true; }
  void ShowRewardVideo(const std::string& sceneId, const std::string&, std::function<void()> callback) override {
    id_ = sceneId;
    reward = std::move(callback);
    ++videos;
  }
  bool IsNativeAdReady() override { return false; }
  void ShowNativeAd(const std::string&, const std::string&, int, int, int, int) override {}
  void HideNativeAd() override {}

 private:
  std::string id_;
};

// App services with a chosen distribution channel, counting store-review requests.
class ChannelApp : public IAppHandler {
 public:
  std::string channel;
  int reviews = 0;
  void Init() override {}
  std::string GetAppName() override { return "Unpark"; }
  std::string GetChannelName() override { return channel; }
  void ExitGame() override {}
  void RequestStoreReview() override { ++reviews; }
  void LeisureGameSubject() override {}
  void ShowUserProtocol() override {}
  void ShowPrivacyPolicy() override {}
  bool GetSwitchState(const std::string&) override { return false; }
  std::string GetString(const std::string&) override { return {}; }
  int GetInt(const std::string&) override { return 0; }
  float GetFloat(const std::string&) override { return 0.f; }
  bool GetBool(const std::string&) override { return false; }
};

class PagesTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    AddLevel(LevelJson(4, 4, {{kCar, 0, 0}}));
    AddLevel(LevelJson(5, 5, {{kCar, 1, 1}, {kCar, 3, 2}}));
    StartGame(1);
  }
  static const UIConfig& Ui() { return *ConfigManager::UIConfig(); }
  template <class Page>
  static Page* Open(const Prefab* prefab) {
    return dynamic_cast<Page*>(UIManager::Open(prefab));
  }
  // A finger's tap on the middle of a button: the press in one frame, the release in the next.
  static void Tap(const Button* button) {
    ASSERT_NE(button, nullptr);
    const Rect r = static_cast<const RectTransform*>(button->transform())->ScreenRect();
    const Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    Input::PushPointer(PointerEvent::Type::Down, centre);
    Input::PushPointer(PointerEvent::Type::Up, centre);
    Engine::Frame();  // the press
    Engine::Frame();  // the release
  }
  static bool Shown(const Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  void TearDown() override {
    AdsManager::SetHandler(nullptr);
    AppManager::SetHandler(nullptr);
    BoardTest::TearDown();
  }
};

TEST_F(PagesTest, LevelCompletePaysTheLevelsCoinsOnNextAndStartsTheNextLevel) {
  struct Case {
    int levelIndex;
    const char* normal;
    const char* reward;
  };
  // 10 per level number up to 150; five times that for the video.
  for (Case c : {Case{0, "+10", "+50"}, Case{13, "+140", "+700"}, Case{14, "+150", "+750"}, Case{40, "+150", "+750"}}) {
    GameController::SetCurrentLevelId(c.levelIndex);
    auto* settle = Open<SettlePage>(Ui().Settle());
    ASSERT_NE(settle, nullptr);
    EXPECT_EQ(settle->normalCoinText->text, c.normal) << c.levelIndex;
    EXPECT_EQ(settle->rewardCoinText->text, c.reward) << c.levelIndex;
    UIManager::Close(Ui().Settle());
    RecordManager::Data.RewardSliderValue = 0;
    Run(0.5);
  }

  GameController::SetCurrentLevelId(0);
  GameController::SetActualLevelId(0);
  GameController::SetCoinsCount(5);
  auto* settle = Open<SettlePage>(Ui().Settle());
  EXPECT_EQ(settle->coinText->text, "5");
  EXPECT_FALSE(settle->moreCoinsBtn->interactable()) << "no rewarded video is ready";
  Tap(settle->moreCoinsBtn);
  Tap(settle->nextLevelBtn);
  EXPECT_EQ(GameController::CoinsCount(), 5) << "a tap while the page opens (mask up, button growing) does nothing";
  ASSERT_TRUE(RunUntil([&] { return settle->sliderDone; }, 3.0));
  EXPECT_NEAR(settle->rewardSlider->value(), 0.1f, 0.012f) << "steps of just over a point";
  Run(0.5);  // the button has grown in
  Tap(settle->nextLevelBtn);
  EXPECT_EQ(GameController::CoinsCount(), 15);
  EXPECT_TRUE(FlyCoinPage::Instance->isFlying());
  ASSERT_TRUE(RunUntil([] { return !UIManager::IsOpened(ConfigManager::UIConfig()->Settle()); }, 5.0));
  EXPECT_EQ(GameController::CurrentLevelId(), 1);
  EXPECT_EQ(GameController::ActualLevelId(), 1);
  EXPECT_EQ(settle->coinText->text, "15") << "the total after the coins arrived";
  RecordManager::Data = RecordData{};
  RecordManager::Load();
  EXPECT_EQ(RecordManager::Data.RewardSliderValue, 10) << "the raised gauge is saved";
  EXPECT_TRUE(RunUntil([] { return UITouchHandler::Enabled && !GameController::WinStage; }, 3.0));
  EXPECT_TRUE(UIManager::IsOpened(Ui().Main()));
}

TEST_F(PagesTest, TheCoinsVideoPaysFiveTimesOnlyOnceWatched) {
  VideoAds ads;
  AdsManager::SetHandler(&ads);
  GameController::SetCurrentLevelId(0);
  auto* settle = Open<SettlePage>(Ui().Settle());
  EXPECT_TRUE(settle->moreCoinsBtn->interactable());
  ASSERT_TRUE(RunUntil([&] { return settle->sliderDone; }, 3.0));
  Tap(settle->moreCoinsBtn);
  ASSERT_EQ(ads.videos, 1);
  EXPECT_EQ(ads.RewardVideoId(), "RVSettleMoreCoins");
  Run(1.0);
  EXPECT_EQ(GameController::CoinsCount(), 0) << "a video closed early pays nothing";
  EXPECT_TRUE(UIManager::IsOpened(Ui().Settle()));
  Tap(settle->moreCoinsBtn);
  ASSERT_EQ(ads.videos, 2);
  ads.reward();
  EXPECT_EQ(GameController::CoinsCount(), 50);
  EXPECT_EQ(settle->curLevelCoins, 50);
  ASSERT_TRUE(RunUntil([] { return !UIManager::IsOpened(ConfigManager::UIConfig()->Settle()); }, 5.0));
  EXPECT_EQ(GameController::CoinsCount(), 50);
  EXPECT_EQ(GameController::CurrentLevelId(), 1);
}

TEST_F(PagesTest, TheRewardedRetryClosesTheDefeatPageAndResumesOnlyWhenReplayIsAllowed) {
  VideoAds ads;
  AdsManager::SetHandler(&ads);
  for (bool canReplay : {false, true}) {
    SCOPED_TRACE(canReplay);
    auto* defeat = Open<DefeatPage>(Ui().Defeat());
    EXPECT_TRUE(defeat->retryLeftStepsBtn->interactable());
    Run(1.6);
    UITouchHandler::CanReplay = canReplay;
    GameController::canReSetLevel = false;
    Tap(defeat->retryLeftStepsBtn);
    EXPECT_EQ(ads.RewardVideoId(), "RVDefeatRetry");
    EXPECT_TRUE(UIManager::IsOpened(Ui().Defeat())) << "open until the video has been watched";
    ads.reward();
    ASSERT_TRUE(RunUntil([] { return !UIManager::IsOpened(ConfigManager::UIConfig()->Defeat()); }, 1.0));
    EXPECT_EQ(LevelController::isReplaying, canReplay);
    EXPECT_EQ(GameController::canReSetLevel, canReplay);
    ASSERT_TRUE(RunUntil([] { return !LevelController::isReplaying; }, 5.0));
  }
}

TEST_F(PagesTest, TheStoreReviewIsAskedForOnlyOnTheConfiguredLevel) {
  ChannelApp app;
  AppManager::SetHandler(&app);
  const int review = ConfigManager::GameConfig()->fiveStarsReview;  // a level number
  ASSERT_GE(review, 2);
  for (int number : {review - 1, review, review + 1}) {
    GameController::SetCurrentLevelId(number - 1);
    const int before = app.reviews;
    UIManager::Open(Ui().Settle());
    EXPECT_EQ(app.reviews - before, number == review ? 1 : 0) << "level " << number;
    UIManager::Close(Ui().Settle());
    Run(0.5);
  }
}

TEST_F(PagesTest, CoinsClaimedWhileTheGaugeStillFillsArePaidOnce) {
  GameController::SetCurrentLevelId(0);
  RecordManager::Data.RewardSliderValue = 40;
  auto* settle = Open<SettlePage>(Ui().Settle());
  settle->sliderDuration = 30.f;  // ten points in three seconds, past the mask's one
  Run(1.6);
  ASSERT_FALSE(settle->mask->activeSelf());
  ASSERT_FALSE(settle->sliderDone);
  Tap(settle->nextLevelBtn);
  EXPECT_EQ(GameController::CoinsCount(), 10);
  ASSERT_TRUE(RunUntil([&] { return settle->sliderDone; }, 2.0));
  Run(0.1);
  Tap(settle->nextLevelBtn);
  ASSERT_TRUE(RunUntil([] { return !UIManager::IsOpened(ConfigManager::UIConfig()->Settle()); }, 5.0));
  EXPECT_EQ(GameController::CoinsCount(), 10);
}

TEST_F(PagesTest, TheGaugeFromNinetyToAHundredOffersTheGiftAndLeavingForfeitsIt) {
  RecordManager::Data.RewardSliderValue = 90;
  auto* settle = Open<SettlePage>(Ui().Settle());
  EXPECT_EQ(settle->rewardSliderText->text, "90%");
  EXPECT_FALSE(settle->presentBtn->interactable());
  EXPECT_FALSE(Shown(settle->ADImage));
  Run(0.5);
  EXPECT_GT(settle->rewardSlider->value(), 0.92f);
  EXPECT_LT(settle->rewardSlider->value(), 0.97f) << "ten points a second";
  EXPECT_FALSE(UIManager::IsOpened(Ui().Present()));
  ASSERT_TRUE(RunUntil([&] { return settle->isSliderMaxValue; }, 1.5));
  EXPECT_TRUE(UIManager::IsOpened(Ui().Present()));
  EXPECT_NE(PresentPage::DrawnSkin(), -1) << "a gift was drawn";
  EXPECT_FALSE(PresentPage::isNoADReward);
  EXPECT_EQ(settle->rewardSliderText->text, Loc::GetText("GetReward"));
  EXPECT_TRUE(settle->presentBtn->interactable());
  EXPECT_TRUE(Shown(settle->ADImage));
  EXPECT_EQ(RecordManager::Data.RewardSliderValue, 100);
  // The gift page is closed unclaimed, and the player goes on.
  UIManager::Close(Ui().Present());
  Run(0.6);
  Tap(settle->nextLevelBtn);
  ASSERT_TRUE(RunUntil([] { return !UIManager::IsOpened(ConfigManager::UIConfig()->Settle()); }, 5.0));
  EXPECT_EQ(RecordManager::Data.RewardSliderValue, 0);
  EXPECT_FLOAT_EQ(settle->sliderValue, 0.f);
}

TEST_F(PagesTest, WithEverySkinOwnedTheGaugeShowsZeroAndNeverMoves) {
  RecordData::unlockedProductCount = [] { return RecordData::kAllSkinsUnlockedCount; };
  RecordManager::Data.RewardSliderValue = 40;
  auto* settle = Open<SettlePage>(Ui().Settle());
  EXPECT_EQ(settle->rewardSliderText->text, "0%");
  EXPECT_EQ(RecordManager::Data.RewardSliderValue, 0);
  Run(0.9);
  EXPECT_TRUE(settle->mask->activeSelf());
  Run(0.2);
  EXPECT_FALSE(settle->mask->activeSelf()) << "the mask lifts after particleDuration";
  Run(2.0);
  EXPECT_FLOAT_EQ(settle->rewardSlider->value(), 0.4f);
  EXPECT_FALSE(settle->isSliderMaxValue);
  EXPECT_FALSE(UIManager::IsOpened(Ui().Present()));
}

TEST_F(PagesTest, DefeatShowsTheProgressUnchangedAndRetriesOnlyWhenReplayIsAllowed) {
  RecordManager::Data.RewardSliderValue = 30;
  GameController::SetCoinsCount(77);
  GameController::LevelFailed = true;
  auto* defeat = Open<DefeatPage>(Ui().Defeat());
  ASSERT_NE(defeat, nullptr);
  EXPECT_FALSE(GameController::LevelFailed);
  EXPECT_EQ(defeat->rewardSliderText->text, "30%");
  EXPECT_FLOAT_EQ(defeat->rewardSlider->value(), 0.3f);
  EXPECT_EQ(defeat->coinText->text, "77");
  EXPECT_FALSE(defeat->retryLeftStepsBtn->interactable()) << "no rewarded video is ready";
  Run(1.6);  // the retry button has grown in
  Tap(defeat->retryLeftStepsBtn);
  EXPECT_TRUE(UIManager::IsOpened(Ui().Defeat())) << "no video, no retry";

  UITouchHandler::CanReplay = false;
  const int sounds = GameAudioController::soundsAsked;
  Tap(defeat->retryBtn);
  EXPECT_TRUE(UIManager::IsOpened(Ui().Defeat()));
  EXPECT_EQ(GameAudioController::soundsAsked, sounds);
  EXPECT_FALSE(LevelController::isReplaying);

  UITouchHandler::CanReplay = true;
  Tap(defeat->retryBtn);
  EXPECT_TRUE(LevelController::isReplaying);
  ASSERT_TRUE(RunUntil([] { return !UIManager::IsOpened(ConfigManager::UIConfig()->Defeat()); }, 1.0));
  EXPECT_EQ(RecordManager::Data.RewardSliderValue, 30);
  EXPECT_EQ(GameController::CoinsCount(), 77);
  EXPECT_EQ(GameController::CurrentLevelId(), 1);
}

TEST_F(PagesTest, MainPageShowsOnlyTheCaptionOnTheFirstLevelAndItsButtonsLater) {
  auto* main = Open<MainPage>(Ui().Main());
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->levelText->text, Loc::GetText("Level") + " 2");
  for (const Button* b : {main->settingsButton, main->resetButton, main->shopButton, main->signInButton})
    EXPECT_TRUE(Shown(b)) << b->gameObject()->name;
  EXPECT_FALSE(Shown(main->leisureGamesButton)) << "not on this channel";

  main->SetButtonAndLevelText(0);
  EXPECT_EQ(main->levelText->text, Loc::GetText("Level") + " 1");
  for (const Button* b : {main->settingsButton, main->resetButton, main->shopButton, main->signInButton,
                          main->leisureGamesButton})
    EXPECT_FALSE(Shown(b)) << b->gameObject()->name;

  // The casual-games button: on the "oppo" channel only, and never on the first level.
  ChannelApp app;
  AppManager::SetHandler(&app);
  struct Channel {
    int level;
    const char* name;
    bool shown;
  };
  for (Channel c : {Channel{1, "oppo", true}, Channel{0, "oppo", false}, Channel{1, "", false}, Channel{1, "OPPO", false},
                    Channel{1, "vivo", false}}) {
    app.channel = c.name;
    main->SetButtonAndLevelText(c.level);
    EXPECT_EQ(Shown(main->leisureGamesButton), c.shown) << c.level << " " << c.name;
  }

  // The shop (a coming-soon card for now) opens from its button; a result page closes it.
  main->SetButtonAndLevelText(1);
  Run(0.5);
  Tap(main->shopButton);
  EXPECT_TRUE(page_links::IsStoreCanvasEnabled());
  UIManager::Open(Ui().Defeat());
  Run(0.5);
  EXPECT_FALSE(page_links::IsStoreCanvasEnabled());
}

TEST_F(PagesTest, TheSignInPageOpensByItselfOnlyAfterTheThirdWinWithARewardWaiting) {
  struct Case {
    int wins, days, taken;
    bool opens;
  };
  for (Case c : {Case{3, 2, 1, true}, Case{2, 2, 1, false}, Case{4, 2, 1, false}, Case{3, 1, 1, false}}) {
    SCOPED_TRACE(testing::Message() << c.wins << " wins, " << c.days << " days, " << c.taken << " taken");
    GameController::LevelPassedNum = c.wins;
    RecordManager::Data.loginDayNum = c.days;
    RecordManager::Data.SetGETRewardTimes(c.taken);
    UIManager::Open(Ui().Main());
    EXPECT_EQ(UIManager::IsOpened(Ui().SignIn()), c.opens);
    UIManager::Close(Ui().SignIn());
    Run(0.5);
  }
}

TEST_F(PagesTest, ReplayIsRefusedWithoutSoundOrAdUnlessBothFlagsAllowIt) {
  auto* main = Open<MainPage>(Ui().Main());
  Run(0.5);
  struct Case {
    bool canReplay, canReset, replays;
  };
  for (Case c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.canReplay << " " << c.canReset);
    UITouchHandler::CanReplay = c.canReplay;
    GameController::canReSetLevel = c.canReset;
    GameController::inColliderCar = 2;
    const int sounds = GameAudioController::soundsAsked, ads = AdsManager::interstitialRequests;
    Tap(main->resetButton);
    EXPECT_EQ(LevelController::isReplaying, c.replays);
    EXPECT_EQ(GameAudioController::soundsAsked > sounds, c.replays);
    EXPECT_EQ(GameController::inColliderCar, c.replays ? 0 : 2);
    if (!c.replays) {
      EXPECT_EQ(AdsManager::interstitialRequests, ads);
    }
  }
}

TEST_F(PagesTest, CoinFlightsShowOneImagePerTenCoinsAndRollATwentiethPerFrame) {
  struct Case {
    int amount, images, step;
  };
  FlyCoinPage* page = FlyCoinPage::Instance;
  ASSERT_NE(page, nullptr);
  for (Case c : {Case{10, 3, 1}, Case{150, 15, 7}, Case{1000, 15, 50}}) {
    SCOPED_TRACE(c.amount);
    int done = 0;
    page->Fly(Vector3(540, 300, 0), c.amount, [&] { ++done; });
    int flying = 0;
    for (int i = 0; i < page->flyCoinsPool->Count(); ++i) flying += page->flyCoinsPool->At(i)->activeSelf();
    EXPECT_EQ(flying, c.images);
    ASSERT_TRUE(RunUntil([] { return FlyCoin::hasComplete; }, 3.0));
    const int before = page->TotalCoinCount;
    Engine::Frame();
    EXPECT_EQ(page->TotalCoinCount - before, c.step);
    ASSERT_TRUE(RunUntil([&] { return done == 1; }, 3.0));
    EXPECT_EQ(page->EarnCoinCount, 0);
    EXPECT_FALSE(page->isFlying());
    Run(0.2);
    EXPECT_EQ(done, 1);
  }
}

TEST_F(PagesTest, PausedGameFreezesBubblesButNotCoinFlightsAndBusyBubblesDropRequests) {
  EmojiPage* emoji = EmojiPage::Instance;
  ASSERT_NE(emoji, nullptr);
  ASSERT_FALSE(emoji->emojiItems.empty());
  GameObject* car = Car(0)->gameObject();
  EmojiPage::ShowEmoji(car, EmojiType::Hit);
  EmojiItem* bubble = emoji->emojiItems.front();
  ASSERT_TRUE(bubble->gameObject()->activeSelf());
  const std::span<const int> hits = EmojiPage::Sprites(EmojiType::Hit);
  bool hitSprite = false;
  for (int s : hits) hitSprite |= bubble->emojiText->text == "<sprite=" + std::to_string(s) + ">";
  EXPECT_TRUE(hitSprite) << bubble->emojiText->text;

  Time::timeScale = 0.f;
  int done = 0;
  FlyCoinPage::Instance->Fly(Vector3(540, 300, 0), 10, [&] { ++done; });
  Run(3.0);
  EXPECT_EQ(done, 1) << "coins fly and the counter rolls in real time";
  EXPECT_FLOAT_EQ(bubble->lifeTime, bubble->countDown) << "a bubble lives in game time";
  Time::timeScale = 1.f;

  for (size_t i = 0; i < emoji->emojiItems.size() + 2; ++i) EmojiPage::ShowEmoji(car, EmojiType::Wait);
  int busy = 0;
  for (EmojiItem* item : emoji->emojiItems) busy += item->gameObject()->activeSelf();
  EXPECT_EQ(busy, static_cast<int>(emoji->emojiItems.size()));
  Run(bubble->countDown + 0.5);
  for (EmojiItem* item : emoji->emojiItems) EXPECT_FALSE(item->gameObject()->activeSelf());
}

}  // namespace
