// The ads facade's rules against a recording handler, the Android handler against a
// recording SDK, and the rewarded video and interstitial through the SDK emulator's
// overlay, clicked like a player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "kit/ads/ad_button.h"
#include "kit/ads/ads_dummy_handler.h"
#include "kit/ads/ads_inter_video_tip_canvas.h"
#include "kit/ads/ads_orvex_android_handler.h"
#include "kit/native/sdk_emulator.h"
#include "kit_services_fixture.h"
#include "recording_sdk.h"

namespace {

// Stands in for an ad service. Init and each show or hide call add one line of text to calls, so a
// test checks what arrived, in which order and with which arguments, in a single comparison.
// Readiness answers come from the public flags and leave no line in calls. No reward is ever paid
// here: the callback is only stored.
class RecordingAdsHandler : public IAdsHandler {
 public:
  std::vector<std::string> calls;
  // All three start as true, so a test lowers just the one it is about.
  bool interReady = true, rewardReady = true, nativeReady = true;

  const std::string& RewardVideoId() const override { return id_; }
  // Leaves no line in calls, so the expected lists need not mention the id.
  void SetRewardVideoId(const std::string& id) override { id_ = id; }
  void Init() override { calls.push_back("Init"); }
  void ShowSplash() override { calls.push_back("ShowSplash"); }
  void ShowBanner(const std::string& sceneId, const std::string& adKey, BannerPos pos) override {
    calls.push_back("ShowBanner " + sceneId + " " + adKey + " " + BannerPosName(pos));
  }
  void HideBanner() override { calls.push_back("HideBanner"); }
  bool IsInterVideoReady() override { return interReady; }
  void ShowInterVideo(const std::string& sceneId, const std::string& adKey) override {
    calls.push_back("ShowInterVideo " + sceneId + " " + adKey);
  }
  bool IsRewardVideoReady() override {
    // Counted apart from calls, so that the polling of the ad button can be measured without
    // mixing questions into the list of shown ads.
    ++readinessChecks;
    return rewardReady;
  }
  int readinessChecks = 0;
  void ShowRewardVideo(const std::string& sceneId, const std::string& adKey, std::function<void()> cb) override {
    calls.push_back("ShowRewardVideo " + sceneId + " " + adKey);
    // Stored and not run, so a reward that is counted during a test's own call came from the
    // manager. A second request replaces the first callback.
    reward = std::move(cb);
  }
  bool IsNativeAdReady() override { return nativeReady; }
  void ShowNativeAd(const std::string& sceneId, const std::string& adKey, int x, int y, int w, int h) override {
    // The rectangle is joined with commas, so x 1, y 2, w 3, h 4 reads "ShowNativeAd S k 1,2,3,4".
    calls.push_back("ShowNativeAd " + sceneId + " " + adKey + " " + std::to_string(x) + "," + std::to_string(y) + "," +
                    std::to_string(w) + "," + std::to_string(h));
  }
  void HideNativeAd() override { calls.push_back("HideNativeAd"); }

  std::function<void()> reward;

 private:
  std::string id_;
};

// Adds nothing to the shared fixture but a suite name; these tests each choose their own handler
// or SDK, while EmulatorAdsTest below installs the emulator for all of its tests.
class AdsTest : public KitServicesTest {};

TEST_F(AdsTest, EachRuleDecidesWhatReachesTheHandler) {
  // One row is the manager's state, the scene name passed to all four show calls, and the outcome
  // expected from them.
  struct Case {
    const char* name;
    bool adFree, hideAll, interReady;
    std::string scene;
    std::vector<std::string> shown;  // the handler's show calls, in order
    // rewardAtOnce means the callback has already run when the show calls return;
    // rewardVideoPlayed is the value then expected in AdsManager::IsRewardVideoPlayed.
    bool rewardAtOnce, rewardVideoPlayed;
  };
  // The rows differ from "plain" by one setting each. Ad-free drops the banner, interstitial and
  // native ad but keeps the rewarded video. Hide-all lets nothing through, yet pays the reward and
  // leaves the played flag false. An empty scene name also lets nothing through, but pays nothing.
  // An interstitial that is not ready takes only its own line out of the list.
  const std::vector<Case> cases = {
      {"plain", false, false, true, "S",
       {"ShowBanner S k Top", "ShowInterVideo S k", "ShowRewardVideo S k", "ShowNativeAd S k 1,2,3,4"}, false, true},
      {"ad-free keeps rewarded videos", true, false, true, "S", {"ShowRewardVideo S k"}, false, true},
      {"hide-all pays at once", false, true, true, "S", {}, true, false},
      {"empty scene name", false, false, true, "", {}, false, false},
      {"interstitial not ready", false, false, false, "S",
       {"ShowBanner S k Top", "ShowRewardVideo S k", "ShowNativeAd S k 1,2,3,4"}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingAdsHandler handler;
    handler.interReady = c.interReady;
    // The manager's state is static and would carry over from row to row, so it is reset first.
    // The handler is a local of the loop body, which is why every row has to set it anew.
    AdsManager::Reset();
    AdsManager::SetHandler(&handler);
    AdsManager::SetIsAdFree(c.adFree);
    AdsManager::SetHideAllAds(c.hideAll);
    // Drops whatever the set-up lines above may have recorded, so that the comparison covers the
    // four show calls alone.
    handler.calls.clear();
    int rewards = 0;
    AdsManager::ShowBanner("k", c.scene, BannerPos::Top);
    AdsManager::ShowInterVideo("k", c.scene);
    AdsManager::ShowRewardVideo("k", c.scene, [&] { ++rewards; });
    AdsManager::ShowNativeAd("k", c.scene, 1, 2, 3, 4);
    EXPECT_EQ(handler.calls, c.shown);
    // The recording handler never runs the callback, so a count of 1 can only come from the
    // manager itself.
    EXPECT_EQ(rewards, c.rewardAtOnce ? 1 : 0);
    EXPECT_EQ(AdsManager::IsRewardVideoPlayed, c.rewardVideoPlayed);
  }
}

TEST_F(AdsTest, WithoutAHandlerNothingIsShownAndTheAnsweringFormSaysSo) {
  EXPECT_FALSE(AdsManager::IsInterVideoReady());
  EXPECT_FALSE(AdsManager::IsRewardVideoReady());
  std::vector<bool> answers;
  // The bool parameter of the lambda selects the answering form, which also calls back when
  // nothing was granted; the form without a parameter would leave a refusal silent.
  AdsManager::ShowRewardVideo("k", "S", [&](bool granted) { answers.push_back(granted); });
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(AdsManager::ShowInterVideo("k", "S"));
  AdsManager::SetHideAllAds(true);
  AdsManager::ShowRewardVideo("k", "S", [&](bool granted) { answers.push_back(granted); });
  // The list grows by one entry per request: false from the first, as there is no handler, then
  // true, since hide-all grants the reward even without one.
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(AdsTest, TheFirstSplashShowsNothingLaterOnesReachTheHandler) {
  RecordingAdsHandler handler;
  AdsManager::SetHandler(&handler);
  AdsManager::ShowSplash();
  // The first call is held back but flips the flag that CanShowSplash reads, which lets the next
  // one through.
  EXPECT_TRUE(handler.calls.empty());
  EXPECT_TRUE(AdsManager::CanShowSplash());
  Restart();  // the flag is stored
  AdsManager::ShowSplash();
  // The handler was not set again after Restart, so this also relies on the restart leaving it in
  // place.
  EXPECT_EQ(handler.calls, std::vector<std::string>{"ShowSplash"});
}

TEST_F(AdsTest, TheNoticeAsksForTheInterstitialAfterASecondAndHidesAfterOneAndAHalf) {
  RecordingAdsHandler handler;
  AdsManager::SetHandler(&handler);
  // The third argument asks for the notice. The answer is true although the handler has heard
  // nothing yet: the request is only passed on when the notice has been up for a second.
  ASSERT_TRUE(AdsManager::ShowInterVideo("k", "S", true));
  auto* tip = engine::FindObjectOfType<AdsInterVideoTipCanvas>();
  ASSERT_NE(tip, nullptr);
  // The three waits add up to 0.95, 1.05 and 1.55 seconds, so the checks fall just before and just
  // after the one-second mark, then just after the hiding at 1.5.
  engine::Engine::RunSeconds(0.95);
  EXPECT_TRUE(handler.calls.empty());
  EXPECT_TRUE(tip->gameObject()->activeSelf());
  engine::Engine::RunSeconds(0.1);
  EXPECT_EQ(handler.calls, std::vector<std::string>{"ShowInterVideo S k"});
  engine::Engine::RunSeconds(0.5);
  EXPECT_FALSE(tip->gameObject()->activeSelf());
  // Still one call: hiding the notice must not ask for the interstitial a second time.
  EXPECT_EQ(handler.calls.size(), 1u);
}

TEST_F(AdsTest, AndroidHandlerCallsTheSdkAndDropsVideosWhenTheSwitchIsOff) {
  auto sdk = RecordingSdk::Install();
  // Answers are looked up by SDK method name, so these strings have to match the names that the
  // handler calls.
  sdk->answers["IsFullScreenVideoReady"] = true;
  sdk->answers["IsRewardVideoSwitchON"] = false;
  AdsManager::Init();
  int rewards = 0;
  AdsManager::ShowBanner("k", "BannerMain");
  AdsManager::ShowInterVideo("k", "InterLevelFinish");
  AdsManager::ShowRewardVideo("k", "RVSettleMoreCoins", [&] { ++rewards; });
  // Questions are recorded along with show calls. The interstitial asks whether it is ready and,
  // told yes, is shown; the rewarded video asks for its switch and, told no, goes no further.
  EXPECT_EQ(sdk->Methods(), (std::vector<std::string>{"ShowBanner", "IsFullScreenVideoReady", "ShowFullScreenVideo",
                                                      "IsRewardVideoSwitchON"}));
  // No position was given above, so "Bottom" is the default edge. The scene id is sent, while the
  // ad key "k" is not.
  EXPECT_EQ(sdk->calls[0].args, nlohmann::json({"BannerMain", "Bottom"}));
  // Index 2, because the readiness question sits at index 1.
  EXPECT_EQ(sdk->calls[2].args, nlohmann::json({"InterLevelFinish"}));
  EXPECT_TRUE(AdsManager::IsRewardVideoPlayed);  // asked for, even though the SDK dropped it
  // A dropped request leaves neither callback nor id behind, so a later watched message finds
  // nothing to pay for it.
  EXPECT_FALSE(AdsOrvexAndroidHandler::Instance()->HasRewardCallback());
  EXPECT_TRUE(AdsOrvexAndroidHandler::Instance()->RewardVideoId().empty());

  sdk->answers["IsRewardVideoSwitchON"] = true;
  AdsManager::ShowRewardVideo("k", "RVSettleMoreCoins", [&] { ++rewards; });
  EXPECT_EQ(sdk->calls.back().method, "ShowRewardVideo");
  // The id stays set from the request until the answer arrives, and is empty again once the reward
  // has been paid.
  EXPECT_EQ(AdsOrvexAndroidHandler::Instance()->RewardVideoId(), "RVSettleMoreCoins");
  // The SDK's answer arrives as a message to the handler's scene object.
  engine::AndroidBridge::SendMessageToObject("AdsOrvexAndroidHandler", "OnRewardVideoWatched");
  // Sending only queues the message; the frame delivers it. The count then becomes 1 and not 2,
  // because the first, dropped request is never paid.
  engine::Engine::Frame();
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(AdsOrvexAndroidHandler::Instance()->RewardVideoId().empty());
}

// Runs the same facade against the emulator, whose overlay has real buttons to click. Both
// countdowns are set to short known lengths, which the waits in the tests are measured against.
class EmulatorAdsTest : public KitServicesTest {
 protected:
  void SetUp() override {
    KitServicesTest::SetUp();
    // The emulator takes the place of the SDK before AdsManager::Init runs, the same order as with
    // the recording SDK. Its settings can still be changed afterwards, as the tests do.
    emulator = SdkEmulator::Install(dir.string());
    emulator->config().rewardVideoSeconds = 2.f;
    emulator->config().interstitialSeconds = 1.f;
    AdsManager::Init();
  }
  // Can be null while nothing has been shown, so tests check it before they use it.
  AdOverlayCanvas* Overlay() { return emulator->ExistingOverlay(); }
  std::shared_ptr<SdkEmulator> emulator;
};

TEST_F(EmulatorAdsTest, RewardedVideoClosedEarlyGrantsNothingClaimedAfterTheCountdownPays) {
  int rewards = 0;
  AdsManager::ShowRewardVideo("k", "RVSettleMoreCoins", [&] { ++rewards; });
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_TRUE(Overlay()->RewardedVideoShown());
  EXPECT_FALSE(Overlay()->getVideoReward->gameObject()->activeSelf());  // no claim before the countdown
  Click(Overlay()->closeRewardedVideo);
  // A few frames give a queued message time to arrive, so a count of zero really means that
  // nothing was granted.
  engine::Engine::RunFrames(3);
  EXPECT_FALSE(Overlay()->RewardedVideoShown());
  EXPECT_EQ(rewards, 0);

  // This callback adds 10 where the first adds 1, so the total tells which of them ran: 10 is this
  // one alone, 11 would be both.
  AdsManager::ShowRewardVideo("k", "RVDefeatRetry", [&] { rewards += 10; });
  // 1.9 seconds is just short of the 2-second countdown; the further 0.2 takes it to 2.1, when the
  // claim button can be clicked.
  engine::Engine::RunSeconds(1.9);
  EXPECT_FALSE(Overlay()->getVideoReward->gameObject()->activeSelf());
  engine::Engine::RunSeconds(0.2);
  Click(Overlay()->getVideoReward);
  engine::Engine::Frame();  // the watched message is delivered at the start of a frame
  EXPECT_FALSE(Overlay()->RewardedVideoShown());
  EXPECT_EQ(rewards, 10);  // only the latest request's reward, once
  // More frames would bring out a message that was delivered twice.
  engine::Engine::RunFrames(3);
  EXPECT_EQ(rewards, 10);
}

TEST_F(EmulatorAdsTest, InterstitialClosesOnlyAfterItsCountdownAndBannerSitsAtTheAskedEdge) {
  ASSERT_TRUE(AdsManager::ShowInterVideo("k", "InterLevelFinish"));
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_TRUE(Overlay()->InterstitialShown());
  EXPECT_FALSE(Overlay()->closeInterstitial->gameObject()->activeSelf());
  // Just past the 1-second countdown set in SetUp; before it the close button is inactive.
  engine::Engine::RunSeconds(1.1);
  Click(Overlay()->closeInterstitial);
  EXPECT_FALSE(Overlay()->InterstitialShown());

  // The second pass asks for the other edge without hiding the banner first, so it also checks
  // that a banner already shown moves.
  for (BannerPos pos : {BannerPos::Top, BannerPos::Bottom}) {
    AdsManager::ShowBanner("k", "BannerMain", pos);
    engine::Engine::Frame();
    const engine::Rect r = static_cast<engine::RectTransform*>(Overlay()->bannerObject->transform())->ScreenRect();
    // Screen y grows upwards here: a banner at the top has its upper edge, y plus height, at 720,
    // and one at the bottom has its y at 0. One pixel of tolerance is allowed.
    EXPECT_NEAR(pos == BannerPos::Top ? r.y + r.height : r.y, pos == BannerPos::Top ? 720.f : 0.f, 1.f);
    EXPECT_NEAR(r.width, 1280.f, 1.f);
  }
  AdsManager::HideBanner();
  EXPECT_FALSE(Overlay()->BannerShown());
}

TEST_F(EmulatorAdsTest, ReadinessAndTheVideoSwitchFollowTheConfiguration) {
  emulator->config().rewardVideoReady = false;
  emulator->config().interstitialReady = false;
  EXPECT_FALSE(AdsManager::IsRewardVideoReady());
  EXPECT_FALSE(AdsManager::ShowInterVideo("k", "InterLevelFinish"));
  // Readiness and the switch are separate settings: with the switch off the video still counts as
  // ready, but a request shows nothing.
  emulator->config().rewardVideoReady = true;
  emulator->config().rewardVideoSwitch = false;
  EXPECT_TRUE(AdsManager::IsRewardVideoReady());
  int rewards = 0;
  AdsManager::ShowRewardVideo("k", "RVSettleMoreCoins", [&] { ++rewards; });
  // If no ad ever needed the overlay it does not exist, which counts as not shown.
  EXPECT_TRUE(Overlay() == nullptr || !Overlay()->RewardedVideoShown());
}

TEST_F(AdsTest, DummyHandlerImitatesAdsOnItsOwnCanvas) {
  AdsDummyHandler* dummy = AdsDummyHandler::Instance();
  dummy->Init();
  AdsManager::SetHandler(dummy, dummy);
  ASSERT_TRUE(dummy->IsInitialized);
  ASSERT_NE(dummy->canvas(), nullptr);
  EXPECT_TRUE(AdsManager::IsInterVideoReady());  // whatever it drew
  int rewards = 0;
  AdsManager::ShowRewardVideo("k", "RVSignMoreCoins", [&] { ++rewards; });
  EXPECT_EQ(dummy->RewardVideoId(), "RVSignMoreCoins");
  Click(dummy->canvas()->getVideoReward);  // no countdown on the development canvas
  // Paid within the click itself. Unlike the emulator's video, no frame has to run in between to
  // deliver a message.
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(dummy->RewardVideoId().empty());
  AdsManager::ShowNativeAd("k", "Native", 100, 50, 300, 200);
  EXPECT_TRUE(dummy->canvas()->NativeAdShown());
}

TEST_F(AdsTest, AdButtonRechecksEveryThreeSecondsUntilReadyAndReportsShowAndClick) {
  // The ads go to the recording handler, so what this SDK records in the test are the analytics
  // reports.
  auto sdk = RecordingSdk::Install();
  AnalyticsManager::Init();
  RecordingAdsHandler handler;
  handler.rewardReady = false;
  AdsManager::SetHandler(&handler);
  engine::GameObject* root = engine::CreateUiObject("Canvas");
  root->AddComponent<engine::Canvas>();
  engine::GameObject* go = engine::CreateUiObject("VideoButton", root->transform());
  // The object stays inactive while it is put together, so that the button's first check runs on
  // SetActive(true), when its scene id and icons are in place.
  go->SetActive(false);
  go->AddComponent<engine::Image>();
  auto* button = go->AddComponent<engine::Button>();
  // The names matter: the test never assigns adIcon and loadingIcon, yet finds both set after
  // activation.
  for (const char* name : {"adIcon", "loadingIcon"}) engine::CreateUiObject(name, go->transform())->AddComponent<engine::Image>();
  auto* ad = go->AddComponent<AdButton>();
  ad->AdSceneId = "RVShopMoreCoins";
  go->SetActive(true);

  ASSERT_NE(ad->adIcon, nullptr);
  ASSERT_NE(ad->loadingIcon, nullptr);
  EXPECT_EQ(handler.readinessChecks, 1);
  EXPECT_FALSE(button->interactable());
  EXPECT_TRUE(ad->loadingIcon->gameObject()->activeSelf());
  EXPECT_FALSE(ad->adIcon->gameObject()->activeSelf());
  // One check came with activation. At 2.9 seconds the next is not yet due; at 3.1 it has run and
  // sees the flag raised in between.
  engine::Engine::RunSeconds(2.9);
  EXPECT_EQ(handler.readinessChecks, 1);
  handler.rewardReady = true;
  engine::Engine::RunSeconds(0.2);
  EXPECT_EQ(handler.readinessChecks, 2);
  EXPECT_TRUE(button->interactable());
  EXPECT_TRUE(ad->adIcon->gameObject()->activeSelf());
  ASSERT_FALSE(sdk->calls.empty());
  EXPECT_EQ(sdk->calls.back().args, nlohmann::json({"rewardAdPage_Analytics", {{"rewardAdPage", "clickBtn_RVShopMoreCoins"}}}));
  // Long enough for two more three-second checks, had the polling gone on.
  engine::Engine::RunSeconds(6.5);
  EXPECT_EQ(handler.readinessChecks, 2) << "no checks while ready";

  Click(button);
  // The handler would still answer that it is ready, but a click sends the button back to waiting,
  // and only the next check can enable it again.
  EXPECT_FALSE(button->interactable());
  EXPECT_TRUE(ad->loadingIcon->gameObject()->activeSelf());
  EXPECT_EQ(sdk->calls.back().args, nlohmann::json({"rewardAdPage_Analytics", {{"rewardAdPage", "showPage_RVShopMoreCoins"}}}));
  engine::Engine::RunSeconds(3.1);
  EXPECT_EQ(handler.readinessChecks, 3) << "checked again 3 s after the click";
}

}  // namespace
