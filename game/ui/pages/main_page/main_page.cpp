/*
 * Drives the overlay shown during a level. Awake wires the buttons, creates the sign-in button's
 * pulse and subscribes to reward updates; each OnOpen then refreshes the caption, the visible
 * buttons, the pulse, the banner and the analytics. Handlers mostly pass on to PageFlow,
 * UIManager, AdsManager or page_links. The saved record decides whether the sign-in button pulses,
 * both on opening and when a reward update is broadcast.
 */
#include "game/ui/pages/main_page/main_page.h"

#include "data/config_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/anim/tween_shortcuts.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/board/board_flow.h"
#include "game/board/ui_touch_handler.h"
#include "game/level/page_flow.h"
#include "game/progress/record_manager.h"
#include "game/audio/game_audio_controller.h"
#include "game/ui/pages/page_links.h"
#include "kit/localization/loc.h"
#include "game/ui/ui_manager.h"
#include "kit/ads/ads_manager.h"
#include "kit/analytics/analytics_manager.h"
#include "kit/app/app_manager.h"
#include "kit/core/messenger.h"

using namespace engine;

namespace {
// The listener keeps a raw page pointer, so the button must not outlive the page. A button the
// template did not set is skipped.
void Bind(Button* button, MainPage* page, void (MainPage::*handler)()) {
  if (button) button->onClick.AddListener([page, handler] { (page->*handler)(); });
}
void Show(Button* button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}
}  // namespace

bool MainPage::SignInRewardWaiting() {
  // With 3 sign-in days reached and 2 rewards taken one is waiting; at 3 and 3 none is.
  return RecordManager::Data.GETRewardTimes() < RecordManager::Data.loginDayNum;
}

void MainPage::Awake() {
  Bind(settingsButton, this, &MainPage::Settings);
  Bind(resetButton, this, &MainPage::ReplayButton);
  Bind(shopButton, this, &MainPage::ShopButton);
  Bind(signInButton, this, &MainPage::SignIn);
  Bind(dayAddButton, this, &MainPage::DayAdd);
  Bind(leisureGamesButton, this, &MainPage::LeisureGames);
  Bind(hintButton, this, &MainPage::Hint);
  if (signInButton) {
    // Swings between the current scale and 1.1 without end. Auto-kill is off so that
    // UpdateSignInBtn can pause and resume this one tween for the page's whole life.
    signInAnim_ = DoScale(signInButton->transform(), 1.1f, 1.f).SetLoops(-1, LoopType::Yoyo).SetAutoKill(false);
    signInAnim_.Pause();
  }
  Messenger<>::AddListener("OnRewardsTimeUpdate", Callback<>::Bind<&MainPage::UpdateSignInBtn>(this));
  listening_ = true;
}

void MainPage::OnDestroy() {
  // The callback is built exactly as in Awake so that it matches the one registered there;
  // listening_ skips the removal if Awake never subscribed.
  if (listening_) Messenger<>::RemoveListener("OnRewardsTimeUpdate", Callback<>::Bind<&MainPage::UpdateSignInBtn>(this));
  listening_ = false;
  signInAnim_.Kill();
  UIBasePage::OnDestroy();
}

void MainPage::OnOpen() {
  UIBasePage::OnOpen();
  SetButtonAndLevelText(PageFlow::CurrentLevelId());
  // Brings the button back to normal size before UpdateSignInBtn decides whether it pulses.
  if (signInButton) signInButton->transform()->SetLocalScale(Vector3(1.f));
  UpdateSignInBtn();
  const UIConfig* ui = ConfigManager::UIConfig();
  // The equality opens the sign-in page by itself only while the passed count is exactly 3; at
  // other counts the player has to press the button.
  if (SignInRewardWaiting() && PageFlow::LevelPassedNum() == 3 && ui) {
    UIManager::Open(ui->SignIn());
    AnalyticsManager::OnUMengGamePageEvent(page_links::AdScenes().SignIn, true);
  }
  GameFlow::canReSetLevel = true;
  const AdConfigFields& scenes = page_links::AdScenes();
  AdsManager::ShowBanner(scenes.BannerMain, scenes.BannerMain);
  // firstLogin turns true on the first opening and is saved, so the event is not sent again while
  // that record lasts.
  if (!RecordManager::Data.firstLogin) {
    RecordManager::Data.firstLogin = true;
    RecordManager::Save();
    AnalyticsManager::OnCustomEvent(scenes.FirstOpenMenuUI);
  }
  AnalyticsManager::OnUMengGamePageEvent(scenes.Main, true);
  // Reports the hint as shown only on levels where SetButtonAndLevelText reveals it. Level ids
  // start at 0, so id 4 is reported as level 5.
  if (ShowsButtons(PageFlow::CurrentLevelId()) && hintButton) {
    AnalyticsManager::OnRVButtonShow(scenes.RVHint);
    AnalyticsManager::OnCustomEvent("hint_shown", "level", std::to_string(PageFlow::CurrentLevelId() + 1));
  }
}

void MainPage::Hint() {
  if (!PageFlow::HintOffered()) return;
  GameAudioController::PlayButtonAudio();
  const std::string scene = page_links::AdScenes().RVHint;
  AnalyticsManager::OnRVButtonClick(scene);
  // Free when ads are switched off (the facade grants at once then).
  AdsManager::ShowRewardVideo(page_links::AdKeys().RVHint, scene, [](bool granted) {
    if (granted) PageFlow::ShowHint();
  });
}

// Index 0 hides the listed buttons and reads as level 1. dayAddButton is left out because
// TestControl sets its visibility in the template.
void MainPage::SetButtonAndLevelText(int levelIndex) {
  const bool shown = ShowsButtons(levelIndex);
  for (Button* b : {settingsButton, resetButton, shopButton, signInButton, hintButton}) Show(b, shown);
  Show(leisureGamesButton, ShowsLeisureGames(levelIndex, AppManager::GetChannelName()));
  if (levelText) levelText->text = Loc::GetText("Level") + " " + std::to_string(levelIndex + 1);
}

void MainPage::UpdateSignInBtn() {
  if (!signInButton) return;
  if (SignInRewardWaiting()) {
    signInAnim_.Play();
  } else {
    // The scale is reset as the tween pauses, otherwise the button would rest at whatever size the
    // pulse had reached.
    signInButton->transform()->SetLocalScale(Vector3(1.f));
    signInAnim_.Pause();
  }
}

void MainPage::Settings() {
  GameAudioController::PlayButtonAudio();
  if (const UIConfig* ui = ConfigManager::UIConfig()) UIManager::Open(ui->Settings());
}

void MainPage::SignIn() {
  GameAudioController::PlayButtonAudio();
  if (const UIConfig* ui = ConfigManager::UIConfig()) UIManager::Open(ui->SignIn());
  // The flag is false for a press by the player, while OnOpen passes true when the page opens by
  // itself.
  AnalyticsManager::OnUMengGamePageEvent(page_links::AdScenes().SignIn, false);
}

void MainPage::ShopButton() {
  if (const AudioConfig* clips = ConfigManager::AudioConfig()) GameAudioController::PlaySound(clips->storeEnter);
  page_links::OpenStore();
}

void MainPage::LeisureGames() {
  GameAudioController::PlayButtonAudio();
  AppManager::LeisureGameSubject();
}

void MainPage::ReplayButton() {
  // Both flags must allow a replay; otherwise the press does nothing, not even a sound.
  if (!UITouchHandler::CanReplay || !GameFlow::canReSetLevel) return;
  // The draw lets only some replays ask for an interstitial; the level restarts either way.
  if (Random::Range(0, 2) == 0) {
    AdsManager::ShowInterVideo(page_links::AdKeys().InterReset, page_links::AdScenes().InterReset, false);
  }
  StopAllCoroutines();
  PageFlow::ReplayLevel();
  PageFlow::ForgetCarsInColliders();
  GameAudioController::PlayButtonAudio();
}

void MainPage::DayAdd() {
  GameAudioController::PlayButtonAudio();
  // One more day makes a sign-in reward due if none was waiting. The record is saved before the
  // level is finished.
  RecordManager::Data.loginDayNum += 1;
  RecordManager::Data.RewardSliderValue = 90;
  RecordManager::Save();
  PageFlow::FinishLevel();
}
