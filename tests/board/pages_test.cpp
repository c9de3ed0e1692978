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
#include "game/ui/pages/settings_page/settings_page.h"
#include "game/ui/pages/sign_in_page/sign_in_page.h"
#include "game/ui/pages/sign_in_page/sign_in_page_content_field.h"
#include "game/store/store_controller.h"
#include "kit/audio/audio_manager.h"
#include "kit/audio/vibrate_manager.h"
#include "kit/core/game_settings_prefs.h"
#include "engine/core/player_prefs.h"
#include "game/ui/pages/settle_page/settle_page.h"
#include "kit/ads/ads_manager.h"
#include "kit/ads/i_ads_handler.h"
#include "kit/app/app_manager.h"
#include "kit/app/i_app_handler.h"
#include "kit/localization/loc.h"
#include "video_ads.h"

using namespace boardtest;
using namespace engine;

namespace {

// App services with a chosen distribution channel, counting store-review requests.
class ChannelApp : public IAppHandler {
 public:
  // GetChannelName reads this on each call, so a test can change the channel between two checks
  // without installing the handler again.
  std::string channel;
  // Runs on from one level to the next, so a test compares it with the value it read just before
  // opening a page.
  int reviews = 0;
  void Init() override {}
  std::string GetAppName() override { return "Unpark"; }
  std::string GetChannelName() override { return channel; }
  void ExitGame() override {}
  void RequestStoreReview() override { ++reviews; }
  void LeisureGameSubject() override {}
  void ShowUserProtocol() override {}
  void ShowPrivacyPolicy() override {}
  // The lookups ignore their key and answer false, empty or zero, which leaves the channel as the
  // one answer a test can vary.
  bool GetSwitchState(const std::string&) override { return false; }
  std::string GetString(const std::string&) override { return {}; }
  int GetInt(const std::string&) override { return 0; }
  float GetFloat(const std::string&) override { return 0.f; }
  bool GetBool(const std::string&) override { return false; }
};

class PagesTest : public BoardTest {
 protected:
  // The base fixture comes first because the database and the level list are filled on top of it,
  // and both must be filled before StartGame. The game starts at index 1, the second level, so a
  // test that wants the first level sets index 0 itself.
  void SetUp() override {
    BoardTest::SetUp();
    // The sign-in table as shipped: rising coins, a present on each week's seventh day.
    database->challengeRewardDatas.clear();
    // A zero amount marks a present: the entry becomes a Skin reward, otherwise it is a Coin
    // reward. With fourteen entries, the zeros at indexes 6 and 13 close the two weeks.
    for (int coins : {50, 100, 150, 200, 250, 300, 0, 100, 150, 200, 250, 300, 400, 0})
      database->challengeRewardDatas.push_back({coins ? RewardType::Coin : RewardType::Skin, coins});
    // Index 0 is a 4 by 4 lot with one car and index 1 a 5 by 5 lot with two. The payout tests
    // finish the first and expect to land on the second, so both have to exist.
    AddLevel(LevelJson(4, 4, {{kCar, 0, 0}}));
    AddLevel(LevelJson(5, 5, {{kCar, 1, 1}, {kCar, 3, 2}}));
    StartGame(1);
  }
  static const UIConfig& Ui() { return *ConfigManager::UIConfig(); }
  // Gives null when the prefab's page is of another class, which is why several tests assert the
  // result before reading its fields.
  template <class Page>
  static Page* Open(const Prefab* prefab) {
    return dynamic_cast<Page*>(UIManager::Open(prefab));
  }
  // Asks for the state in the hierarchy, so an object under a hidden parent counts as hidden even
  // if it is active itself. A null pointer counts as hidden too.
  static bool Shown(const Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  static bool Shown(const GameObject* go) { return go && go->activeInHierarchy(); }
  // The registered page of this class (open or not).
  template <class Page>
  static Page* PageOf() {
    // Takes the first page in the map's order that casts to the wanted class. A null entry casts
    // to null and is passed over.
    for (const auto& [name, page] : UIManager::pages())
      if (auto* p = dynamic_cast<Page*>(page)) return p;
    return nullptr;
  }
  // The handlers installed by the tests are locals of the test body and are already destroyed when
  // this runs. They are unhooked before the base teardown so that nothing it does can reach a dead
  // object.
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
    // The index is one below the level number: index 13 is level 14, so 14 * 10 = 140 and 140 * 5
    // = 700. Index 14 gives exactly 150, and index 40 would give 410 but is held at 150.
    GameController::SetCurrentLevelId(c.levelIndex);
    auto* settle = Open<SettlePage>(Ui().Settle());
    ASSERT_NE(settle, nullptr);
    EXPECT_EQ(settle->normalCoinText->text, c.normal) << c.levelIndex;
    EXPECT_EQ(settle->rewardCoinText->text, c.reward) << c.levelIndex;
    UIManager::Close(Ui().Settle());
    // Opening the page raises the gauge, so it is put back to zero to keep the four openings from
    // adding up towards a gift.
    RecordManager::Data.RewardSliderValue = 0;
    Run(0.5);
  }

  GameController::SetCurrentLevelId(0);
  // Both ids are set because leaving the page moves both on. They are checked separately below,
  // each going from 0 to 1.
  GameController::SetActualLevelId(0);
  GameController::SetCoinsCount(5);
  auto* settle = Open<SettlePage>(Ui().Settle());
  EXPECT_EQ(settle->coinText->text, "5");
  EXPECT_FALSE(settle->moreCoinsBtn->interactable()) << "no rewarded video is ready";
  Tap(settle->moreCoinsBtn);
  Tap(settle->nextLevelBtn);
  EXPECT_EQ(GameController::CoinsCount(), 5) << "a tap while the page opens (mask up, button growing) does nothing";
  // The gauge climbs from 0 to 10 points in frame-sized steps and may end slightly past its goal,
  // hence the tolerance of 0.012 around 0.1.
  ASSERT_TRUE(RunUntil([&] { return settle->sliderDone; }, 3.0));
  EXPECT_NEAR(settle->rewardSlider->value(), 0.1f, 0.012f) << "steps of just over a point";
  Run(0.5);  // the button has grown in
  Tap(settle->nextLevelBtn);
  // 5 + 10 = 15 is booked at the press, while the coin images are still in the air. The page's own
  // coin text is compared further down, once the flight is over.
  EXPECT_EQ(GameController::CoinsCount(), 15);
  EXPECT_TRUE(FlyCoinPage::Instance->isFlying());
  ASSERT_TRUE(RunUntil([] { return !UIManager::IsOpened(ConfigManager::UIConfig()->Settle()); }, 5.0));
  EXPECT_EQ(GameController::CurrentLevelId(), 1);
  EXPECT_EQ(GameController::ActualLevelId(), 1);
  EXPECT_EQ(settle->coinText->text, "15") << "the total after the coins arrived";
  // Wiping the data in memory before loading means the 10 below can have come from nowhere but the
  // saved record.
  RecordManager::Data = RecordData{};
  RecordManager::Load();
  EXPECT_EQ(RecordManager::Data.RewardSliderValue, 10) << "the raised gauge is saved";
  // The page closes before the next level is ready. The change is over when touch input is back on
  // and the win stage has been cleared.
  EXPECT_TRUE(RunUntil([] { return UITouchHandler::Enabled && !GameController::WinStage; }, 3.0));
  EXPECT_TRUE(UIManager::IsOpened(Ui().Main()));
}

TEST_F(PagesTest, TheCoinsVideoPaysFiveTimesOnlyOnceWatched) {
  // Stands in for the ad service and keeps the page's reward callback. Calling ads.reward() plays
  // a video watched to its end, and not calling it plays one closed early.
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
  // The unpaid first video must leave the button usable, so a second press has to ask for a second
  // video.
  Tap(settle->moreCoinsBtn);
  ASSERT_EQ(ads.videos, 2);
  ads.reward();
  EXPECT_EQ(GameController::CoinsCount(), 50);
  // The level's 10 coins become 50 for the coin flight as well as for the balance.
  EXPECT_EQ(settle->curLevelCoins, 50);
  ASSERT_TRUE(RunUntil([] { return !UIManager::IsOpened(ConfigManager::UIConfig()->Settle()); }, 5.0));
  // Checked again after the flight, which only displays the coins: adding them a second time on
  // arrival would make 100.
  EXPECT_EQ(GameController::CoinsCount(), 50);
  EXPECT_EQ(GameController::CurrentLevelId(), 1);
}

// The program cut off at some moment of the level-complete page (a closed browser tab, a
// killed app: no quit runs), then started again: the win is paid exactly once.
struct PendingWinCase {
  const char* name;
  // Drives the page of level 1 to the moment the program ends.
  std::function<void(SettlePage&, VideoAds&)> untilEnd;
  int coins;  // the balance after the next start (5 before the win)
};

// GoogleTest finds this overload by the parameter's type and prints the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const PendingWinCase& c, std::ostream* os) { *os << c.name; }

// The lambdas in the parameter list stand outside the fixture, so the inherited RunUntil is made
// public here for them, and Claim is a public static for the same reason.
class PendingWinTest : public PagesTest, public ::testing::WithParamInterface<PendingWinCase> {
 public:
  using PagesTest::RunUntil;
  // Presses a coin button of the page once it takes presses.
  static void Claim(SettlePage& settle, Button* button) {
    // An ASSERT leaves the function it stands in and no more, so after a failure here the calling
    // lambda goes on. It also obliges Claim to return void.
    ASSERT_TRUE(RunUntil([&] { return settle.sliderDone; }, 3.0));
    Run(0.5);  // the button has grown in
    Tap(button);
  }
};

TEST_P(PendingWinTest, AWinCutOffOnItsPageIsPaidOnceAtTheNextStart) {
  VideoAds ads;
  AdsManager::SetHandler(&ads);
  GameController::SetCurrentLevelId(0);
  GameController::SetActualLevelId(0);
  GameController::SetCoinsCount(5);
  auto* settle = Open<SettlePage>(Ui().Settle());
  ASSERT_NE(settle, nullptr);
  // The win is recorded when the page opens, before any press. The recovery rests on this: a
  // program ended on the untouched page still has something to pay at the next start.
  ASSERT_TRUE(RecordManager::Data.pendingWin);
  GetParam().untilEnd(*settle, ads);

  // What the disk holds now is what the next start finds.
  for (int start = 0; start < 2; ++start) {
    // Everything in memory is thrown away first, so a payout that had not reached the disk would
    // show up as a missing amount.
    RecordManager::Data = RecordData{};
    RecordManager::Load();
    GameController::ApplyPendingWin();
    EXPECT_EQ(GameController::CoinsCount(), GetParam().coins) << "start " << start;
    EXPECT_EQ(GameController::CurrentLevelId(), 1) << "start " << start;
    EXPECT_EQ(GameController::ActualLevelId(), 1) << "start " << start;
    EXPECT_EQ(RecordManager::Data.RewardSliderValue, 10) << "start " << start;
    // Loading once more shows that the cleared flag was itself saved. If it were cleared in memory
    // alone, the next start would pay the same win again.
    RecordManager::Load();
    EXPECT_FALSE(RecordManager::Data.pendingWin) << "start " << start;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, PendingWinTest,
    ::testing::Values(
        PendingWinCase{"OnThePage", [](SettlePage&, VideoAds&) {}, 15},
        PendingWinCase{"WhileTheCoinsFly",
                       [](SettlePage& settle, VideoAds&) {
                         // Ends right after the press, with the flight still running and the
                         // balance already at 15. The next start must keep 15 and not add the
                         // level's 10 again to make 25.
                         PendingWinTest::Claim(settle, settle.nextLevelBtn);
                         EXPECT_EQ(GameController::CoinsCount(), 15);
                       },
                       15},
        PendingWinCase{"AfterTheNormalPayout",
                       [](SettlePage& settle, VideoAds&) {
                         PendingWinTest::Claim(settle, settle.nextLevelBtn);
                         // Here the page has closed by itself, and by then the pending flag is
                         // gone, so the following starts have nothing to apply.
                         ASSERT_TRUE(PendingWinTest::RunUntil(
                             [] { return !UIManager::IsOpened(ConfigManager::UIConfig()->Settle()); }, 5.0));
                         EXPECT_FALSE(RecordManager::Data.pendingWin);
                       },
                       15},
        PendingWinCase{"AfterTheVideo",
                       [](SettlePage& settle, VideoAds& ads) {
                         // Ends after the reward but before the page closes. The next start must
                         // reach 55: 15 would mean the video was forgotten, 105 that the 50 coins
                         // were paid twice.
                         PendingWinTest::Claim(settle, settle.moreCoinsBtn);
                         ASSERT_TRUE(ads.reward);
                         ads.reward();
                         EXPECT_EQ(GameController::CoinsCount(), 55);
                       },
                       55},
        PendingWinCase{"QuitAfterTheVideo",
                       [](SettlePage& settle, VideoAds& ads) {
                         PendingWinTest::Claim(settle, settle.moreCoinsBtn);
                         ASSERT_TRUE(ads.reward);
                         ads.reward();
                         // The quit hook settles the win on the spot and clears the flag, so this
                         // path ends at the same 55 as the one where no hook runs.
                         settle.OnApplicationQuit();
                         EXPECT_FALSE(RecordManager::Data.pendingWin);
                       },
                       55}),
    [](const ::testing::TestParamInfo<PendingWinCase>& info) { return std::string(info.param.name); });

TEST_F(PagesTest, TheRewardedRetryClosesTheDefeatPageAndResumesOnlyWhenReplayIsAllowed) {
  VideoAds ads;
  AdsManager::SetHandler(&ads);
  // Both rounds close the page once the video is watched. What differs is the game behind it: a
  // replay starts in the second round and not in the first.
  for (bool canReplay : {false, true}) {
    SCOPED_TRACE(canReplay);
    auto* defeat = Open<DefeatPage>(Ui().Defeat());
    EXPECT_TRUE(defeat->retryLeftStepsBtn->interactable());
    Run(1.6);
    UITouchHandler::CanReplay = canReplay;
    // Cleared beforehand so that a true found after the reward can only have been set by the
    // retry.
    GameController::canReSetLevel = false;
    Tap(defeat->retryLeftStepsBtn);
    EXPECT_EQ(ads.RewardVideoId(), "RVDefeatRetry");
    EXPECT_TRUE(UIManager::IsOpened(Ui().Defeat())) << "open until the video has been watched";
    ads.reward();
    ASSERT_TRUE(RunUntil([] { return !UIManager::IsOpened(ConfigManager::UIConfig()->Defeat()); }, 1.0));
    EXPECT_EQ(LevelController::isReplaying, canReplay);
    EXPECT_EQ(GameController::canReSetLevel, canReplay);
    // Lets a started replay finish before the next round or the teardown. In the round without a
    // replay the condition holds at once.
    ASSERT_TRUE(RunUntil([] { return !LevelController::isReplaying; }, 5.0));
  }
}

TEST_F(PagesTest, TheStoreReviewIsAskedForOnlyOnTheConfiguredLevel) {
  ChannelApp app;
  AppManager::SetHandler(&app);
  // Level numbers count from 1 and level ids from 0, hence the number - 1 in the loop. The check
  // that follows keeps review - 1 at 1 or more, so the smallest id used is 0.
  const int review = ConfigManager::GameConfig()->fiveStarsReview;  // a level number
  ASSERT_GE(review, 2);
  for (int number : {review - 1, review, review + 1}) {
    GameController::SetCurrentLevelId(number - 1);
    // The request is made while the page opens, so the count is read before Open and the
    // difference taken straight after it.
    const int before = app.reviews;
    UIManager::Open(Ui().Settle());
    EXPECT_EQ(app.reviews - before, number == review ? 1 : 0) << "level " << number;
    UIManager::Close(Ui().Settle());
    Run(0.5);
  }
}

TEST_F(PagesTest, CoinsClaimedWhileTheGaugeStillFillsArePaidOnce) {
  GameController::SetCurrentLevelId(0);
  // From 40 the gauge rises to 50, well short of 100, so no present page gets in the way of the
  // two presses.
  RecordManager::Data.RewardSliderValue = 40;
  auto* settle = Open<SettlePage>(Ui().Settle());
  settle->sliderDuration = 30.f;  // ten points in three seconds, past the mask's one
  Run(1.6);
  ASSERT_FALSE(settle->mask->activeSelf());
  ASSERT_FALSE(settle->sliderDone);
  // The first press pays while the gauge is still moving. The second comes after it has stopped,
  // when the button could look ready again; the balance has to stay at 10 and not reach 20.
  Tap(settle->nextLevelBtn);
  EXPECT_EQ(GameController::CoinsCount(), 10);
  ASSERT_TRUE(RunUntil([&] { return settle->sliderDone; }, 2.0));
  Run(0.1);
  Tap(settle->nextLevelBtn);
  ASSERT_TRUE(RunUntil([] { return !UIManager::IsOpened(ConfigManager::UIConfig()->Settle()); }, 5.0));
  EXPECT_EQ(GameController::CoinsCount(), 10);
}

TEST_F(PagesTest, TheGaugeFromNinetyToAHundredOffersTheGiftAndLeavingForfeitsIt) {
  // Opening the page adds ten points, so 90 is the start from which a single win fills the gauge.
  RecordManager::Data.RewardSliderValue = 90;
  auto* settle = Open<SettlePage>(Ui().Settle());
  EXPECT_EQ(settle->rewardSliderText->text, "90%");
  EXPECT_FALSE(settle->presentBtn->interactable());
  EXPECT_FALSE(Shown(settle->ADImage));
  Run(0.5);
  // At ten points a second, half a second takes the bar from 0.90 to about 0.95. The bounds leave
  // room for the frames on either side.
  EXPECT_GT(settle->rewardSlider->value(), 0.92f);
  EXPECT_LT(settle->rewardSlider->value(), 0.97f) << "ten points a second";
  EXPECT_FALSE(UIManager::IsOpened(Ui().Present()));
  // Reaching the top sets this flag, and by then the present page is open with its skin drawn. The
  // drawn id is -1 when there is no gift.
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
  // Going on with a full gauge uses it up: the saved 100 falls to 0 and so does the page's own
  // value, whether or not the gift was taken.
  Tap(settle->nextLevelBtn);
  ASSERT_TRUE(RunUntil([] { return !UIManager::IsOpened(ConfigManager::UIConfig()->Settle()); }, 5.0));
  EXPECT_EQ(RecordManager::Data.RewardSliderValue, 0);
  EXPECT_FLOAT_EQ(settle->sliderValue, 0.f);
}

TEST_F(PagesTest, WithEverySkinOwnedTheGaugeShowsZeroAndNeverMoves) {
  // Replaces the count the record asks for, so every skin counts as owned without unlocking them
  // one by one.
  RecordData::unlockedProductCount = [] { return RecordData::kAllSkinsUnlockedCount; };
  RecordManager::Data.RewardSliderValue = 40;
  auto* settle = Open<SettlePage>(Ui().Settle());
  EXPECT_EQ(settle->rewardSliderText->text, "0%");
  EXPECT_EQ(RecordManager::Data.RewardSliderValue, 0);
  // The waits of 0.9 and then 0.2 seconds bracket the moment the mask lifts, at about one second,
  // so lifting too early fails as well as lifting too late.
  Run(0.9);
  EXPECT_TRUE(settle->mask->activeSelf());
  Run(0.2);
  EXPECT_FALSE(settle->mask->activeSelf()) << "the mask lifts after particleDuration";
  Run(2.0);
  // The bar stays where it opened, at the stored 40, while the text and the saved value already
  // read zero. Two further seconds without movement show that no fill was started.
  EXPECT_FLOAT_EQ(settle->rewardSlider->value(), 0.4f);
  EXPECT_FALSE(settle->isSliderMaxValue);
  EXPECT_FALSE(UIManager::IsOpened(Ui().Present()));
}

TEST_F(PagesTest, DefeatShowsTheProgressUnchangedAndRetriesOnlyWhenReplayIsAllowed) {
  RecordManager::Data.RewardSliderValue = 30;
  GameController::SetCoinsCount(77);
  // Set by hand so that the check after opening shows the page itself clears the flag.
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
  // A refused retry must leave no trace, so the number of sounds asked for is compared as well as
  // the page and the replay flag.
  const int sounds = GameAudioController::soundsAsked;
  Tap(defeat->retryBtn);
  EXPECT_TRUE(UIManager::IsOpened(Ui().Defeat()));
  EXPECT_EQ(GameAudioController::soundsAsked, sounds);
  EXPECT_FALSE(LevelController::isReplaying);

  UITouchHandler::CanReplay = true;
  // The replay starts on the press, while the page is still on its way out. The gauge, the coins
  // and the level are compared afterwards because a lost level must leave them as they were.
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

  // The argument is the level id, one below the number shown: 0 reads as level 1, and the game's
  // own id 1 gave level 2 above.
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
  // The name has to match exactly, upper and lower case included. The second case shows that the
  // right channel does not override the first-level rule.
  for (Channel c : {Channel{1, "oppo", true}, Channel{0, "oppo", false}, Channel{1, "", false}, Channel{1, "OPPO", false},
                    Channel{1, "vivo", false}}) {
    app.channel = c.name;
    main->SetButtonAndLevelText(c.level);
    EXPECT_EQ(Shown(main->leisureGamesButton), c.shown) << c.level << " " << c.name;
  }

  // The shop opens from its button; a result page closes it.
  main->SetButtonAndLevelText(1);
  Run(0.5);
  Tap(main->shopButton);
  EXPECT_TRUE(page_links::IsStoreCanvasEnabled());
  // Opening a result page is enough to shut the shop; the test does not press the shop's own close
  // button.
  UIManager::Open(Ui().Defeat());
  Run(0.5);
  EXPECT_FALSE(page_links::IsStoreCanvasEnabled());
}

TEST_F(PagesTest, TheSignInPageOpensByItselfOnlyAfterTheThirdWinWithARewardWaiting) {
  struct Case {
    int wins, days, taken;
    bool opens;
  };
  // A reward is waiting when more days were counted than rewards taken, as with 2 days and 1
  // taken. The cases with 2 and 4 wins show that exactly three are needed, not at least three, and
  // the last has three wins but nothing left to take.
  for (Case c : {Case{3, 2, 1, true}, Case{2, 2, 1, false}, Case{4, 2, 1, false}, Case{3, 1, 1, false}}) {
    SCOPED_TRACE(testing::Message() << c.wins << " wins, " << c.days << " days, " << c.taken << " taken");
    GameController::LevelPassedNum = c.wins;
    RecordManager::Data.loginDayNum = c.days;
    RecordManager::Data.SetGETRewardTimes(c.taken);
    // The decision is made as the main page opens, so the counters are set first and the page is
    // opened again in each round.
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
  // The accepted case stands last because the replay it starts is not waited out, and its running
  // flag would carry over into a case after it.
  for (Case c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.canReplay << " " << c.canReset);
    UITouchHandler::CanReplay = c.canReplay;
    GameController::canReSetLevel = c.canReset;
    // A nonzero value makes the reset visible: an accepted replay sets it to 0, a refused one
    // leaves the 2.
    GameController::inColliderCar = 2;
    const int sounds = GameAudioController::soundsAsked, ads = AdsManager::interstitialRequests;
    Tap(main->resetButton);
    EXPECT_EQ(LevelController::isReplaying, c.replays);
    EXPECT_EQ(GameAudioController::soundsAsked > sounds, c.replays);
    EXPECT_EQ(GameController::inColliderCar, c.replays ? 0 : 2);
    // The ad count is compared on refusals alone. Whether an accepted replay asks for an ad is
    // left open here.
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
  // One image per ten coins, held between 3 and 15: 10 coins would give 1 and get 3, 150 give 15,
  // and 1000 would give 100 and get 15. The step is the amount divided by 20 in whole numbers and
  // at least 1: 10 / 20 = 0 becomes 1, 150 / 20 = 7, 1000 / 20 = 50.
  for (Case c : {Case{10, 3, 1}, Case{150, 15, 7}, Case{1000, 15, 50}}) {
    SCOPED_TRACE(c.amount);
    int done = 0;
    page->Fly(Vector3(540, 300, 0), c.amount, [&] { ++done; });
    int flying = 0;
    // The pool holds idle coin objects as well as flying ones, so only the active ones are added
    // up.
    for (int i = 0; i < page->flyCoinsPool->Count(); ++i) flying += page->flyCoinsPool->At(i)->activeSelf();
    EXPECT_EQ(flying, c.images);
    // The counter starts to roll once the images have arrived. Reading it then and running a
    // single frame isolates one step.
    ASSERT_TRUE(RunUntil([] { return FlyCoin::hasComplete; }, 3.0));
    const int before = page->TotalCoinCount;
    Engine::Frame();
    EXPECT_EQ(page->TotalCoinCount - before, c.step);
    ASSERT_TRUE(RunUntil([&] { return done == 1; }, 3.0));
    EXPECT_EQ(page->EarnCoinCount, 0);
    EXPECT_FALSE(page->isFlying());
    // A little more time after the end shows that the callback ran once and is not called again.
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
  // A kind of emoji can have several sprites, so the text is accepted if it names one of them.
  bool hitSprite = false;
  for (int s : hits) hitSprite |= bubble->emojiText->text == "<sprite=" + std::to_string(s) + ">";
  EXPECT_TRUE(hitSprite) << bubble->emojiText->text;

  Time::timeScale = 0.f;
  int done = 0;
  FlyCoinPage::Instance->Fly(Vector3(540, 300, 0), 10, [&] { ++done; });
  // Three seconds pass with the time scale at zero. The flight finishes, while the bubble's
  // remaining life still equals its full countDown.
  Run(3.0);
  EXPECT_EQ(done, 1) << "coins fly and the counter rolls in real time";
  EXPECT_FLOAT_EQ(bubble->lifeTime, bubble->countDown) << "a bubble lives in game time";
  Time::timeScale = 1.f;

  // One bubble is already taken by the first request, so of these size + 2 requests size - 1 find
  // a free one and the last 3 are dropped without disturbing the busy ones.
  for (size_t i = 0; i < emoji->emojiItems.size() + 2; ++i) EmojiPage::ShowEmoji(car, EmojiType::Wait);
  int busy = 0;
  for (EmojiItem* item : emoji->emojiItems) busy += item->gameObject()->activeSelf();
  EXPECT_EQ(busy, static_cast<int>(emoji->emojiItems.size()));
  // The time scale is back at 1, which the bubbles need in order to expire at all.
  Run(bubble->countDown + 0.5);
  for (EmojiItem* item : emoji->emojiItems) EXPECT_FALSE(item->gameObject()->activeSelf());
}

TEST_F(PagesTest, ABubbleIsNeverWiderThanAThirdOfTheLotAsTheScreenShowsIt) {
  GameObject* car = Car(0)->gameObject();
  Camera* camera = CameraController::MainCamera;
  ASSERT_NE(camera, nullptr);
  // Projects the lot's four ground corners to the screen, puts a box around them and returns the
  // box's shorter side. It reads the camera at each call, so it follows the move made below.
  auto lotWidth = [&] {
    const float W = static_cast<float>(Current()->Size().x), H = static_cast<float>(Current()->Size().y);
    // The limits start the wrong way round, so the first corner replaces all four of them.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (float x : {0.f, W})
      for (float z : {0.f, H}) {
        const Vector3 p = camera->WorldToScreenPoint({x, 0, z});
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
      }
    return std::min(x1 - x0, y1 - y0);
  };
  // Shows a bubble, lets it finish growing before measuring, then waits until it has expired. That
  // last wait matters: the next call must find the bubble free and only one active.
  auto bubbleWidth = [&] {
    EmojiPage::ShowEmoji(car, EmojiType::Hit);
    EmojiItem* bubble = nullptr;
    for (EmojiItem* item : EmojiPage::Instance->emojiItems)
      if (item->gameObject()->activeSelf()) bubble = item;
    EXPECT_NE(bubble, nullptr);
    Run(EmojiItem::kGrowTime + 0.1);
    const float width = bubble ? RectTransformOf(bubble->gameObject())->ScreenRect().width : 0.f;
    Run(bubble->countDown + 0.5);  // free again
    return width;
  };
  // The play angle on a phone: the lot is wide enough for bubbles at their full size.
  const float full = bubbleWidth();
  EXPECT_LE(full, lotWidth() / 3.f + 0.5f);
  // The same board seen from much farther away: the bubble shrinks with it.
  camera->transform()->SetPosition(camera->transform()->position() - camera->transform()->forward() * 60.f);
  const float far = bubbleWidth();
  EXPECT_LT(far, full);
  EXPECT_LE(far, lotWidth() / 3.f + 0.5f);
}

// A window resized (or turned full screen) lays out again in the frame that sees the new
// size: every button of the open pages takes presses where it is drawn, inside the screen,
// and the camera frames the lot on the new shape.
TEST_F(PagesTest, AfterAResizeEveryButtonIsPressedWhereItIsDrawnAndTheLotIsFramed) {
  struct Size {
    const char* name;
    int w, h;
  };
  const Size sizes[] = {{"portrait", 720, 1280}, {"landscape", 1280, 720}, {"square", 900, 900}, {"tiny", 320, 240},
                        {"back", 1080, 1920}};
  for (const Size& size : sizes) {
    SCOPED_TRACE(size.name);
    Screen::width = size.w;
    Screen::height = size.h;
    // A single frame is run on purpose: the layout and the camera must both have followed the new
    // size by its end.
    Engine::Frame();
    int buttons = 0;
    for (const auto& [name, page] : UIManager::pages()) {
      if (!page || !page->gameObject()->activeInHierarchy()) continue;
      std::vector<Button*> found;
      page->gameObject()->GetComponentsInChildren(found);
      for (const Button* b : found) {
        // The search can return buttons that are hidden or switched off. They take no press, so
        // they are left out before positions are compared.
        if (!b->gameObject()->activeInHierarchy() || !b->IsInteractable()) continue;
        const Rect r = RectTransformOf(b->gameObject())->ScreenRect();
        if (r.width <= 0 || r.height <= 0) continue;  // grown away, takes nothing
        ++buttons;
        const Vector2 middle{r.x + r.width / 2, r.y + r.height / 2};
        // Half a pixel is allowed at each edge so that rounding in the layout does not count as
        // being off the screen.
        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= size.w + 0.5f && r.yMax() <= size.h + 0.5f)
            << name << "/" << b->gameObject()->name << " drawn off the screen";
        const Graphic* hit = UiSystem::Raycast(middle);
        bool mine = false;
        // The topmost graphic under the point may be a label or an icon inside the button, so the
        // walk goes up through the parents until it meets the button. Ending without it means
        // something else covers the button or nothing is there.
        for (const Transform* t = hit ? hit->transform() : nullptr; t && !mine; t = t->parent()) mine = t == b->transform();
        EXPECT_TRUE(mine) << name << "/" << b->gameObject()->name << ": a press on its middle reaches "
                          << (hit ? hit->gameObject()->name : "nothing");
      }
    }
    // Without this the loop would pass on a layout where no button takes presses.
    EXPECT_GT(buttons, 0);
    const Camera* camera = CameraController::MainCamera;
    const float W = static_cast<float>(Current()->Size().x), H = static_cast<float>(Current()->Size().y);
    for (float x : {0.f, W})
      for (float z : {0.f, H}) {
        const Vector3 p = camera->WorldToViewportPoint({x, 0, z});
        // Viewport coordinates run from 0 to 1 across the screen. The depth is checked too because
        // a point behind the camera can still project into that range.
        EXPECT_TRUE(p.z > 0 && p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1) << "lot corner " << x << "," << z;
      }
  }
}

}  // namespace

// Fifteen calendar days, one visit each, through the main page's sign-in button: the
// waiting cell and table entry follow the rewards taken (the second week and after read
// entries 7-13), coins pay the entry (twice after the video), the seventh day hands a skin
// to the present page, and a present day with every skin owned pays 1000 coins.
TEST_F(PagesTest, TheSignInWalkOverFifteenDaysTakesOneRewardPerVisit) {
  VideoAds ads;
  AdsManager::SetHandler(&ads);
  enum class Take { Coins, Video, Present, AllOwned };
  struct Day {
    int cell, entry;
    Take take;
    int coins;
  };
  // With t rewards taken, the cell is t % 7 and the entry is t in the first week, then 7 + t % 7.
  // Day 9 has t = 8: cell 1, entry 8. Day 15 has t = 14: cell 0 and entry 7 again. The video days
  // pay double, so entry 1 gives 200 for its 100 and entry 5 gives 600 for its 300.
  const Day days[] = {{0, 0, Take::Coins, 50},   {1, 1, Take::Video, 200},  {2, 2, Take::Coins, 150},
                      {3, 3, Take::Coins, 200},  {4, 4, Take::Coins, 250},  {5, 5, Take::Video, 600},
                      {6, 6, Take::Present, 0},  {0, 7, Take::Coins, 100},  {1, 8, Take::Coins, 150},
                      {2, 9, Take::Coins, 200},  {3, 10, Take::Coins, 250}, {4, 11, Take::Coins, 300},
                      {5, 12, Take::Coins, 400}, {6, 13, Take::AllOwned, SignInPage::kAllSkinsOwnedCoins},
                      {0, 7, Take::Coins, 100}};
  auto* main = PageOf<MainPage>();
  ASSERT_NE(main, nullptr);
  const Prefab* signIn = Ui().SignIn();
  for (int d = 0; d < 15; ++d) {
    const Day& day = days[d];
    SCOPED_TRACE(testing::Message() << "day " << d + 1);
    RecordManager::Data.loginDayNum = d + 1;  // the flow counted a new calendar day
    // Set on day 14 and left in place for day 15, which pays coins either way. Day 7 needs a skin
    // still to be won, so it has to come before this.
    if (day.take == Take::AllOwned) RecordData::unlockedProductCount = [] { return RecordData::kAllSkinsUnlockedCount; };
    Tap(main->signInButton);
    auto* page = PageOf<SignInPage>();
    ASSERT_TRUE(page && UIManager::IsOpened(signIn));
    EXPECT_EQ(page->availableIndex, day.cell);
    EXPECT_EQ(page->rewardIndex, day.entry);
    // Cells before the waiting one carry a check, the waiting one pulses without a check, and the
    // later ones do neither.
    for (int i = 0; i < SignInPage::kDays; ++i) {
      const SignInPageContentField* cell = page->contentFields[static_cast<std::size_t>(i)];
      EXPECT_EQ(Shown(cell->check), i < day.cell) << "cell " << i;
      EXPECT_EQ(cell->Pulsing(), i == day.cell) << "cell " << i;
    }
    const bool present = day.take == Take::Present || day.take == Take::AllOwned;
    EXPECT_EQ(Shown(page->clickPresentBtn), present);
    EXPECT_EQ(Shown(page->clickNormalBtn), !present);
    EXPECT_FALSE(Shown(page->clickCloseBtn));
    Run(1.6);  // the page and its claim button have grown in
    // Read after the wait and before the press, so the difference below is this day's reward and
    // nothing else.
    const int coins = GameController::CoinsCount();
    if (day.take == Take::Video) {
      Tap(page->clickRewardBtn);
      EXPECT_EQ(ads.RewardVideoId(), "RVSignMoreCoins");
      EXPECT_EQ(RecordManager::Data.GETRewardTimes(), d) << "nothing before the video is watched";
      ads.reward();
    } else {
      Tap(present ? page->clickPresentBtn : page->clickNormalBtn);
    }
    EXPECT_EQ(RecordManager::Data.GETRewardTimes(), d + 1);
    EXPECT_EQ(GameController::CoinsCount() - coins, day.coins);
    if (day.take == Take::Present) {
      // The present page took over in its earned mode and closed the calendar.
      auto* gift = PageOf<PresentPage>();
      ASSERT_TRUE(gift && UIManager::IsOpened(Ui().Present()));
      EXPECT_FALSE(UIManager::IsOpened(signIn));
      EXPECT_TRUE(PresentPage::isNoADReward);
      EXPECT_FALSE(Shown(gift->closeBtn));
      // Remembered before the claim so that ownership of this very skin can be checked after it.
      const int skin = PresentPage::DrawnSkin();
      ASSERT_NE(skin, -1);
      Run(0.6);
      Tap(gift->nextLevelBtn);
      EXPECT_TRUE(StoreController::IsProductUnlocked(skin));
      ASSERT_TRUE(RunUntil([] { return !UIManager::IsOpened(ConfigManager::UIConfig()->Present()); }, 2.0));
    }
    ASSERT_TRUE(RunUntil([&] { return !UIManager::IsOpened(signIn); }, 5.0));
    // A second visit on the same day finds nothing waiting: only the close button, and a
    // late take is refused.
    Tap(main->signInButton);
    ASSERT_TRUE(UIManager::IsOpened(signIn));
    EXPECT_TRUE(Shown(page->clickCloseBtn));
    EXPECT_FALSE(Shown(page->clickNormalBtn) || Shown(page->clickPresentBtn) || Shown(page->clickRewardBtn));
    const int shownChecks = [&] {
      int n = 0;
      for (const SignInPageContentField* cell : page->contentFields) n += Shown(cell->check);
      return n;
    }();
    // The remainder falls to 0 on the last day of a week, which must show 7 checks and not none:
    // day 7 gives 7, day 8 gives 1, day 14 gives 7 again.
    EXPECT_EQ(shownChecks, (d + 1) % 7 == 0 ? 7 : (d + 1) % 7) << "a completed week shows every check";
    const int before = GameController::CoinsCount();
    // Calls the handler directly because the claim buttons are hidden by now. The page itself must
    // refuse, leaving both the coins and the count of rewards taken as they were.
    page->OnClick();
    EXPECT_EQ(GameController::CoinsCount(), before);
    EXPECT_EQ(RecordManager::Data.GETRewardTimes(), d + 1);
    Run(0.5);
    Tap(page->clickCloseBtn);
    ASSERT_TRUE(RunUntil([&] { return !UIManager::IsOpened(signIn); }, 2.0));
  }
  RecordManager::Data = RecordData{};
  RecordManager::Load();
  EXPECT_EQ(RecordManager::Data.GETRewardTimes(), 15) << "each take is saved";
}

TEST_F(PagesTest, PresentCandidatesArePageOneCarsAndThemesThenPedestriansFromLevelFourteenNeverTrails) {
  // The shipped catalogue: cars 0-5, themes 10-13, pedestrians 19-24 on page one (25-27 on
  // page two), trails 28 and up; 0, 10, 19 and 28 are owned from the start.
  struct Case {
    int levelIndex;
    std::vector<int> candidates;
  };
  // The lists are compared in order, so the pedestrian ids are appended after the cars and themes
  // and not mixed in among them.
  const std::vector<int> carsAndThemes{0, 1, 2, 3, 4, 5, 10, 11, 12, 13};
  std::vector<int> withPeople = carsAndThemes;
  for (int id : {19, 20, 21, 22, 23, 24}) withPeople.push_back(id);
  // Index 12 is level 13 and index 13 is level 14, so the two middle cases sit on either side of
  // the level from which pedestrians join.
  for (const Case& c : {Case{0, carsAndThemes}, Case{12, carsAndThemes}, Case{13, withPeople}, Case{60, withPeople}}) {
    SCOPED_TRACE(c.levelIndex);
    GameController::SetCurrentLevelId(c.levelIndex);
    PresentPage::ConfirmUnlockSkin();
    EXPECT_EQ(PresentPage::skinID, c.candidates);
    std::vector<int> locked;
    // Takes out the candidates owned from the start. Of the ten cars and themes that leaves 1 to 5
    // and 11 to 13, eight to draw from.
    for (int id : c.candidates)
      if (id != 0 && id != 10 && id != 19) locked.push_back(id);
    EXPECT_EQ(PresentPage::randomUnlockList, locked);
    // The draw is random, so the test asks whether the result is among the locked ids and not
    // which one it is.
    const int drawn = PresentPage::DrawnSkin();
    EXPECT_NE(std::find(locked.begin(), locked.end(), drawn), locked.end()) << drawn;
  }
  // With every candidate owned there is no gift.
  GameController::SetCurrentLevelId(0);
  for (int id : carsAndThemes) StoreController::savedData().UnlockProduct(id);
  // The draw is made inside this call, so it has to run again after the unlocking before the -1
  // can be seen.
  PresentPage::ConfirmUnlockSkin();
  EXPECT_EQ(PresentPage::unlockSkinId, -1);
  EXPECT_EQ(PresentPage::DrawnSkin(), -1);
}

// The full gauge offers the drawn skin for a video over the level-complete page, which
// takes no press meanwhile. Left unwatched, the page's own present button reopens the
// same gift after its video, now granted by a plain button: the skin is owned, selected
// and on the board, and the level-complete gauge starts again from zero.
TEST_F(PagesTest, TheFullGaugesGiftIsOfferedLeftAndTakenAndShowsOnTheBoard) {
  VideoAds ads;
  AdsManager::SetHandler(&ads);
  GameController::SetCurrentLevelId(0);
  RecordManager::Data.RewardSliderValue = 90;
  auto* settle = Open<SettlePage>(Ui().Settle());
  ASSERT_TRUE(RunUntil([] { return UIManager::IsOpened(ConfigManager::UIConfig()->Present()); }, 3.0));
  auto* gift = PageOf<PresentPage>();
  ASSERT_NE(gift, nullptr);
  // Kept for the whole test: the gift offered now, the one offered again later and the one that
  // ends up owned must be the same skin.
  const int skin = PresentPage::DrawnSkin();
  ASSERT_NE(skin, -1);
  // In this mode the gift still costs a video, so the ad picture and its label show and the page
  // can be closed. The earned mode further down has no close button.
  EXPECT_FALSE(PresentPage::isNoADReward);
  EXPECT_EQ(gift->titleText->text, Loc::GetText("Unlock_get"));
  EXPECT_TRUE(Shown(gift->closeBtn) && Shown(gift->ADImage) && Shown(gift->btnADText) && !Shown(gift->btnText));
  EXPECT_TRUE(gift->nextLevelBtn->interactable());
  Run(1.0);
  const int coins = GameController::CoinsCount();
  Tap(settle->nextLevelBtn);
  EXPECT_EQ(GameController::CoinsCount(), coins) << "the level-complete page under the gift takes no press";

  // The video asked for and closed early grants nothing; the page stays.
  Tap(gift->nextLevelBtn);
  EXPECT_EQ(ads.RewardVideoId(), "RVSettleSkinUnlock");
  EXPECT_FALSE(StoreController::IsProductUnlocked(skin));
  EXPECT_TRUE(UIManager::IsOpened(Ui().Present()));
  Tap(gift->closeBtn);
  ASSERT_TRUE(RunUntil([] { return !UIManager::IsOpened(ConfigManager::UIConfig()->Present()); }, 2.0));
  EXPECT_TRUE(settle->presentBtn->interactable()) << "left unwatched, the present button stays";

  // This button asks for a video of its own. Once that is watched the present page opens in its
  // earned mode, so the next press grants the skin without another ad.
  Tap(settle->presentBtn);
  ads.reward();
  ASSERT_TRUE(UIManager::IsOpened(Ui().Present()));
  EXPECT_TRUE(PresentPage::isNoADReward);
  EXPECT_EQ(PresentPage::DrawnSkin(), skin) << "the same gift";
  EXPECT_EQ(gift->titleText->text, Loc::GetText("NewItemUnlocked"));
  EXPECT_FALSE(Shown(gift->closeBtn));
  Run(1.0);
  Tap(gift->nextLevelBtn);
  EXPECT_TRUE(StoreController::IsProductUnlocked(skin));
  const StoreProduct* product = StoreController::GetProduct(skin);
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(StoreController::GetSelectedProductSkinID(static_cast<int>(product->type)), skin);
  Run(0.1);  // a theme is applied on the next frame
  // The drawn skin can be of more than one product type, so the product in use is read from the
  // getter that belongs to its type. The casts give both branches the same pointer type.
  const StoreProduct* onBoard = product->type == StoreProductType::CharacterSkin
                                    ? static_cast<const StoreProduct*>(GameController::CharacterSkinProduct())
                                    : static_cast<const StoreProduct*>(GameController::EnvironmentSkinProduct());
  ASSERT_NE(onBoard, nullptr);
  EXPECT_EQ(onBoard->id, skin);
  ASSERT_TRUE(RunUntil([] { return !UIManager::IsOpened(ConfigManager::UIConfig()->Present()); }, 2.0));
  EXPECT_EQ(settle->rewardSliderText->text, "0%");
  EXPECT_FALSE(settle->presentBtn->interactable());
}

// The switches show the stored kit settings and flip them; what they stored is what the
// next run reads and shows.
TEST_F(PagesTest, SettingsSwitchesFlipTheStoredAudioSettingsAndARestartKeepsThem) {
  auto* main = PageOf<MainPage>();
  ASSERT_NE(main, nullptr);
  Tap(main->settingsButton);
  auto* settings = PageOf<SettingsPage>();
  ASSERT_TRUE(settings && UIManager::IsOpened(Ui().Settings()));
  Run(1.0);
  struct Switch {
    const char* key;
    Button* button;
    GameObject* onImage;
  };
  const Switch switches[] = {{"IsAudioEnabled", settings->soundButton, settings->soundOnImage},
                             {"IsMusicEnabled", settings->musicButton, settings->musicOnImage},
                             {"IsVibrateEnabled", settings->vibrationButton, settings->vibrationOnImage}};
  // The default is true, so a setting that was never stored reads as on. That is the state the
  // loop expects before its first tap.
  auto stored = [](const char* key) { return GameSettingsPrefs::GetBool(key, true); };
  for (const Switch& s : switches) {
    SCOPED_TRACE(s.key);
    EXPECT_TRUE(stored(s.key));
    EXPECT_TRUE(Shown(s.onImage));
    Tap(s.button);
    EXPECT_FALSE(stored(s.key));
    EXPECT_FALSE(Shown(s.onImage));
  }
  EXPECT_TRUE(AudioManager::ActiveMusic().empty()) << "music off stops the music at once";
  // Music is turned on again so that the restart finds a mixture: sound off, music on, vibration
  // off. A restart that merely fell back to one default would get at least one of them wrong.
  Tap(settings->musicButton);
  EXPECT_TRUE(AudioManager::IsMusicEnabled());
  EXPECT_TRUE(Shown(settings->musicOnImage));
  EXPECT_FALSE(Shown(settings->musicOffImage));
  Tap(settings->closeButton);
  ASSERT_TRUE(RunUntil([] { return !UIManager::IsOpened(ConfigManager::UIConfig()->Settings()); }, 2.0));

  // The next run: the stored settings file read anew.
  Engine::Frame();
  PlayerPrefs::Close();
  PlayerPrefs::Open(prefsFile);
  // The settings keep values in memory, so reopening the file is not enough: without clearing
  // these caches the checks below could be answered by the previous run.
  GameSettingsPrefs::ClearCaches();
  EXPECT_FALSE(AudioManager::IsAudioEnabled());
  EXPECT_TRUE(AudioManager::IsMusicEnabled());
  EXPECT_FALSE(VibrateManager::IsVibrateEnabled());
  // The page object is the same as before the restart, so what it shows now has to be taken from
  // the settings again when it opens.
  Tap(main->settingsButton);
  EXPECT_FALSE(Shown(settings->soundOnImage));
  EXPECT_TRUE(Shown(settings->soundOffImage)) << "the off look lies under the on look";
  EXPECT_TRUE(Shown(settings->musicOnImage));
  EXPECT_FALSE(Shown(settings->vibrationOnImage));
  EXPECT_TRUE(Shown(settings->vibrationOffImage));
  EXPECT_FALSE(Shown(settings->antiAddicInfoBtn));
  EXPECT_FALSE(Shown(settings->userProtocol));
}
