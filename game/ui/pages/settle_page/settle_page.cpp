/*
 * Runs the level-complete pop-up from opening to the start of the next level. OnOpen computes the
 * coins, raises the gauge in the shared record and saves the win as pending; Update then animates
 * the bar towards the raised value and opens the gift page when it is full. Both coin buttons end
 * in Collect, whose flight leads through OnFlyOver and DelayClose to NextLevel. The pending win is
 * dropped only after the level counters have moved, both there and in OnApplicationQuit, which
 * does the same work when the program ends early. The flags collecting_ and movedOn_ keep one
 * opening from paying or advancing twice.
 */
#include "game/ui/pages/settle_page/settle_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "data/config_manager.h"
#include "engine/anim/tween_shortcuts.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/core/time.h"
#include "game/level/page_flow.h"
#include "game/progress/level_records.h"
#include "game/progress/record_manager.h"
#include "game/audio/game_audio_controller.h"
#include "game/ui/pages/fly_coin_page/fly_coin_page.h"
#include "game/ui/pages/grow_in_sequence.h"
#include "game/ui/pages/page_links.h"
#include "game/ui/pages/present_page/present_page.h"
#include "kit/localization/loc.h"
#include "game/ui/ui_manager.h"
#include "kit/ads/ads_manager.h"
#include "kit/analytics/analytics_manager.h"
#include "kit/app/app_manager.h"
#include "kit/core/messenger.h"

using namespace engine;

namespace {
constexpr int kCoinsPerLevel = 10;
constexpr int kMaxLevelCoins = 150;
// Gauge points are percent, so ten wins take an empty gauge to kSliderFull.
constexpr int kSliderStep = 10;
constexpr int kSliderFull = 100;

void SetActive(Graphic* g, bool on) {
  if (g) g->gameObject()->SetActive(on);
}

// The counters have moved on: the win is no longer owed. The settings holding the coins and
// counters go to disk first, so no moment of the disk has the win neither owed nor stored.
void ForgetPendingWin() {
  PlayerPrefs::Save();
  RecordManager::Data.pendingWin.reset();
  RecordManager::Save();
}
}  // namespace

// Without a UI config this answers false, so the buttons stay usable.
bool SettlePage::UnderPresent() {
  const UIConfig* ui = ConfigManager::UIConfig();
  return ui && UIManager::IsOpened(ui->Present());
}

// The index counts from zero: index 0 pays 10, index 14 pays 150, and the cap holds from there on.
int SettlePage::CoinsForLevel(int levelIndex) { return std::min(kCoinsPerLevel * (levelIndex + 1), kMaxLevelCoins); }

void SettlePage::Awake() {
  auto bind = [this](Button* b, void (SettlePage::*fn)()) {
    if (b) b->onClick.AddListener([this, fn] { (this->*fn)(); });
  };
  bind(nextLevelBtn, &SettlePage::NormalCoins);
  bind(moreCoinsBtn, &SettlePage::MoreCoins);
  bind(presentBtn, &SettlePage::ADGetPresentSkin);
  bind(particleBtn, &SettlePage::ParticleTestShow);
  // Built once here; OnOpen restarts it on each opening and OnDestroy kills it.
  if (nextLevelBtn) openSequence_ = GrowInSequence(nextLevelBtn->transform());
  Messenger<>::AddListener("OnPresentSliderUpdate", Callback<>::Bind<&SettlePage::UpdateSliderInfo>(this));
  listening_ = true;
}

// The listener is removed only if Awake added it, and the tweens are killed before the base class
// tears the page down.
void SettlePage::OnDestroy() {
  if (listening_)
    Messenger<>::RemoveListener("OnPresentSliderUpdate", Callback<>::Bind<&SettlePage::UpdateSliderInfo>(this));
  listening_ = false;
  openSequence_.Kill();
  maskTimer_.Kill();
  UIBasePage::OnDestroy();
}

void SettlePage::OnOpen() {
  AdsManager::HideBanner();
  AnalyticsManager::OnRVButtonShow(page_links::AdScenes().RVSettleMoreCoins);
  AnalyticsManager::OnUMengGamePageEvent(page_links::AdScenes().Settle, true);

  SetActive(ADImage, false);
  if (presentBtn) presentBtn->SetInteractable(false);
  isSliderMaxValue = false;
  sliderDone = false;
  collecting_ = false;
  movedOn_ = false;
  if (mask) mask->SetActive(true);

  maskTimer_.Kill();
  // The timer may outlive the mask object, so it holds a Ref and checks it instead of keeping a
  // raw pointer.
  Ref<GameObject> maskRef(mask);
  float dummy = 0.1f;
  // A tween from 0.1 to 0.1 with an empty setter serves as a plain timer of particleDuration
  // seconds. It is needed besides the lift in Update, which returns early once every skin is owned
  // and would leave the mask up.
  maskTimer_ = PageTween::To([dummy] { return dummy; }, [](float) {}, 0.1f, particleDuration).OnComplete([maskRef] {
    if (GameObject* m = maskRef.Get()) m->SetActive(false);
  });

  // Shrunk before the base class opens the page, so the button is not seen at full size before its
  // growing sequence restarts.
  if (nextLevelBtn) nextLevelBtn->transform()->SetLocalScale(Vector3(0.f));
  UIBasePage::OnOpen();
  openSequence_.Restart();

  page_links::CloseMetaScreens();

  const GameConfig* game = ConfigManager::GameConfig();
  // The config counts levels from one, the current id from zero.
  if (game && PageFlow::CurrentLevelId() + 1 == game->fiveStarsReview) AppManager::RequestStoreReview();

  if (coinText) coinText->text = std::to_string(PageFlow::CoinsCount());
  // Must come before the captions and the pending win, which read curLevelCoins. Index 4 gives
  // "+50" and, for the video, "+250".
  CalculateCoins();
  if (normalCoinText) normalCoinText->text = "+" + std::to_string(curLevelCoins);
  if (rewardCoinText) rewardCoinText->text = "+" + std::to_string(kVideoCoinFactor * curLevelCoins);

  RecordData& record = RecordManager::Data;
  // Taken before the step is added: at 30 points the bar starts at 0.30 and Update fills it to
  // 0.40.
  startSliderValue = static_cast<float>(record.RewardSliderValue) * 0.01f;
  if (rewardSlider) rewardSlider->SetValueWithoutNotify(startSliderValue);
  if (rewardSliderText) rewardSliderText->text = std::to_string(record.RewardSliderValue) + "%";
  record.RewardSliderValue += kSliderStep;
  // With no skin left to give, the gauge is held at zero and no gift is offered.
  if (record.AllSkinGet()) {
    record.RewardSliderValue = 0;
    if (rewardSliderText) rewardSliderText->text = "0%";
  }
  // Kept in the save until the counters move on, so a program cut off on this page (a
  // closed browser tab, a killed app, no quit to run OnApplicationQuit) still gets the
  // win at its next start.
  record.pendingWin = PendingWin{PageFlow::CurrentLevelId(), curLevelCoins, PageFlow::CoinsCount()};
  // Writes the raised gauge together with the pending win, so it has to follow both changes.
  RecordManager::Save();
  if (moreCoinsBtn) moreCoinsBtn->SetInteractable(AdsManager::IsRewardVideoReady());
  ShowRunFigures();
}

std::string SettlePage::ClockText(double seconds) {
  // Rounding to tenths before splitting lets the carry reach the minutes: 59.96 s becomes 600
  // tenths and reads "1:00.0", not "0:60.0". Negative times count as zero, and there is no hour
  // field, so an hour reads "60:00.0".
  const long tenths = std::lround(std::max(0.0, seconds) * 10.0);
  const long minutes = tenths / 600, rest = tenths % 600;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%ld:%02ld.%ld", minutes, rest / 10, rest % 10);
  return buf;
}

void SettlePage::ShowRunFigures() {
  const WinFigures& win = LevelRecords::LastWin();
  // The last recorded win may belong to another level; then the badge hides and the texts are
  // emptied, so nothing stays from an earlier opening. The best lines also need a record from
  // before this win, which a first win lacks.
  const bool shown = win.levelId == PageFlow::CurrentLevelId();
  if (cleanBadge) cleanBadge->SetActive(shown && win.Clean());
  const bool best = shown && win.bestBefore.has_value();
  const auto set = [](Text* t, const std::string& text) {
    if (t) t->text = text;
  };
  set(runTimeText, shown ? Loc::GetModelText("RunTime", ClockText(win.seconds)) : "");
  set(runBumpsText, shown ? Loc::GetModelText("RunBumps", win.bumps) : "");
  set(bestTimeText, best ? Loc::GetModelText("RunBest", ClockText(win.bestBefore->bestSeconds)) : "");
  set(bestBumpsText, best ? Loc::GetModelText("RunBest", win.bestBefore->fewestBumps) : "");
}

void SettlePage::Update() {
  RecordData& record = RecordManager::Data;
  if (record.AllSkinGet() || isSliderMaxValue) return;
  const float target = static_cast<float>(record.RewardSliderValue) * 0.01f;
  // The bar is still short of its target, so only the animation advances this frame. Without a
  // slider the code below is not reached, and the mask is lifted by the timer alone.
  if (!rewardSlider || rewardSlider->value() < target) {
    if (rewardSlider) ProgressBar();
    return;
  }
  if (!sliderDone) {
    // Coins already claimed while the bar was still filling keep the page shut: lifting
    // the mask now would let the player collect them a second time.
    if (mask && !collecting_) mask->SetActive(false);
    sliderDone = true;
  }
  if (record.RewardSliderValue < kSliderFull) return;
  if (presentBtn) presentBtn->SetInteractable(true);
  AnalyticsManager::OnRVButtonShow(page_links::AdScenes().RVSettleSkinUnlock);
  if (rewardSliderText) rewardSliderText->text = Loc::GetText("GetReward");
  SetActive(ADImage, true);
  // Ends the work of Update for this opening, so the gift is drawn and its page opened once, not
  // every frame.
  isSliderMaxValue = true;
  GetPresentSkin();
}

void SettlePage::ShowSlider(float value) {
  if (rewardSlider) rewardSlider->SetValueWithoutNotify(value);
  if (rewardSliderText && rewardSlider)
    rewardSliderText->text = std::to_string(static_cast<int>(rewardSlider->value() * 100.f)) + "%";
}

void SettlePage::ProgressBar() {
  currentProgress += Time::deltaTime;
  // sliderDuration is the time for a whole gauge: at 10 s, one win's tenth takes one second.
  const float candidate = startSliderValue + currentProgress / sliderDuration;
  // The bar moves in steps of just over one percent, so the sound plays about once per percent
  // instead of every frame.
  if (candidate - sliderValue > 0.01f) {
    if (const AudioConfig* clips = ConfigManager::AudioConfig()) GameAudioController::PlaySound(clips->percentage, 1.f, 1.f);
    sliderValue = candidate;
  }
  ShowSlider(sliderValue);
}

void SettlePage::CalculateCoins() { curLevelCoins = CoinsForLevel(PageFlow::CurrentLevelId()); }

// The flag makes a second claim in the same opening do nothing, and the mask blocks further
// presses while the coins fly.
void SettlePage::Collect() {
  if (collecting_) return;
  collecting_ = true;
  if (mask) mask->SetActive(true);
  const Vector3 from = nextLevelBtn ? nextLevelBtn->transform()->position() : Vector3(0.f);
  Ref<SettlePage> self(this);
  page_links::PayCoins(from, curLevelCoins, [self] {
    if (SettlePage* p = self.Get()) p->OnFlyOver();
  });
}

// The next-level button lands here: it pays first, and the level changes only after the flight and
// the delay.
void SettlePage::NormalCoins() {
  if (!UnderPresent()) Collect();
}

void SettlePage::MoreCoins() {
  if (UnderPresent()) return;
  const std::string scene = page_links::AdScenes().RVSettleMoreCoins;
  AnalyticsManager::OnRVButtonClick(scene);
  Ref<SettlePage> self(this);
  // The page may be gone when the video ends, so the callback goes through a Ref. A video not
  // granted changes nothing, and the normal coins can still be taken.
  AdsManager::ShowRewardVideo(page_links::AdKeys().RVSettleMoreCoins, scene, [self](bool granted) {
    SettlePage* p = self.Get();
    if (!granted || !p) return;
    p->curLevelCoins *= kVideoCoinFactor;
    p->Collect();
  });
}

void SettlePage::OnFlyOver() {
  if (coinText) coinText->text = std::to_string(PageFlow::CoinsCount());
  StartCoroutine(DelayClose());
}

Routine SettlePage::DelayClose() {
  co_await WaitForSeconds(kAfterFlyDelay);
  NextLevel();
}

void SettlePage::StoreNextLevel() {
  // Otherwise the next opening would begin with the time already spent here, and its bar would
  // jump ahead at once.
  currentProgress = 0.f;
  RecordData& record = RecordManager::Data;
  if (record.RewardSliderValue >= kSliderFull) {
    // An unclaimed gift is forfeited.
    record.RewardSliderValue = 0;
    // ProgressBar moves only when its candidate passes sliderValue, so a bar starting again from
    // zero needs this at zero too.
    sliderValue = 0.f;
  }
  movedOn_ = true;
}

void SettlePage::OnApplicationQuit() {
  // True before the first opening and after NextLevel, so a quit then neither pays nor advances.
  if (movedOn_) return;
  const UIConfig* ui = ConfigManager::UIConfig();
  if (!ui || !UIManager::IsOpened(ui->Settle())) return;
  // Coins already claimed are not paid again; otherwise the normal amount is paid directly, with
  // no flight.
  if (!collecting_) {
    collecting_ = true;
    PageFlow::CollectCoins(curLevelCoins);
  }
  StoreNextLevel();
  PageFlow::AdvanceLevelCounters();
  ForgetPendingWin();
  Debug::Log(Str("SettlePage: the program ends on the level-complete page; level ", PageFlow::CurrentLevelId() + 1,
                 " is stored with ", PageFlow::CoinsCount(), " coins"));
}

void SettlePage::NextLevel() {
  StopAllCoroutines();
  StoreNextLevel();
  GameAudioController::PlayButtonAudio();
  if (const UIConfig* ui = ConfigManager::UIConfig()) UIManager::Close(ui->Settle());
  PageFlow::NextLevel(true);
  // Comes after PageFlow::NextLevel, so the win stays owed until the counters have moved.
  ForgetPendingWin();
}

void SettlePage::GetPresentSkin() {
  PresentPage::isNoADReward = false;
  // The draw has to precede the opening, because the present page shows whatever was drawn last.
  PresentPage::ConfirmUnlockSkin();
  if (const UIConfig* ui = ConfigManager::UIConfig()) UIManager::Open(ui->Present());
}

void SettlePage::ADGetPresentSkin() {
  if (UnderPresent()) return;
  const std::string scene = page_links::AdScenes().RVSettleSkinUnlock;
  AnalyticsManager::OnRVButtonClick(scene);
  // No new draw is made: the page reopens with the gift drawn when the gauge filled, now as an
  // earned one. The callback uses nothing of this page, so it needs no Ref.
  AdsManager::ShowRewardVideo(page_links::AdKeys().RVSettleSkinUnlock, scene, [](bool granted) {
    if (!granted) return;
    PresentPage::isNoADReward = true;
    if (const UIConfig* ui = ConfigManager::UIConfig()) UIManager::Open(ui->Present());
  });
}

// Empties only the display; the record is left alone. isSliderMaxValue stays set, so Update does
// not fill the bar again during this opening.
void SettlePage::UpdateSliderInfo() {
  if (rewardSlider) rewardSlider->SetValueWithoutNotify(0.f);
  if (rewardSliderText) rewardSliderText->text = "0%";
  if (presentBtn) presentBtn->SetInteractable(false);
  SetActive(ADImage, false);
}

void SettlePage::ParticleTestShow() { FlyCoinPage::PlayParticle(); }
