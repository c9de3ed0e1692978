/*
 * Two saved counters drive the calendar: rewards taken and login days. OnOpen draws the seven
 * cells and then calls CheckContentField, which finds the waiting day, stores its table index in
 * rewardIndex and chooses the buttons. A claim runs through OnClick into GetSignInReward, which
 * reads that stored index, so CheckContentField has to come first. Coin days pay through PayCoins,
 * whose callback leads to OnFlyOver and the delayed Close; skin days hand over to the present
 * page.
 */
#include "game/ui/pages/sign_in_page/sign_in_page.h"

#include <string>

#include "data/config_manager.h"
#include "data/level_database.h"
#include "engine/anim/tween_shortcuts.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/level/page_flow.h"
#include "game/progress/record_manager.h"
#include "game/audio/game_audio_controller.h"
#include "game/ui/pages/button_click.h"
#include "game/ui/pages/grow_in_sequence.h"
#include "game/ui/pages/page_links.h"
#include "game/ui/pages/present_page/present_page.h"
#include "game/ui/pages/sign_in_page/sign_in_page_content_field.h"
#include "game/ui/ui_manager.h"
#include "kit/ads/ads_manager.h"
#include "kit/analytics/analytics_manager.h"

using namespace engine;

namespace {
constexpr float kSignInFadeIn = 0.5f, kSignInGrowIn = 0.3f, kSignInShrink = 0.3f;

void ShowSignInButton(Button* button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}
}  // namespace

// Also nullptr when the database does not load. Callers treat a missing entry as a coin day worth
// 0.
const ChallengeRewardData* SignInPage::Entry(int index) {
  const LevelDatabase* db = LevelDatabase::Load();
  if (!db || index < 0 || index >= static_cast<int>(db->challengeRewardDatas.size())) return nullptr;
  return &db->challengeRewardDatas[static_cast<std::size_t>(index)];
}

// With 3 login days and 2 rewards taken one is waiting; at 3 and 3 none is.
bool SignInPage::RewardWaiting() {
  return RecordManager::Data.GETRewardTimes() < RecordManager::Data.loginDayNum;
}

void SignInPage::Awake() {
  _trans = transform();
  _canvasGroup = GetComponent<engine::CanvasGroup>();
  // The page starts invisible at zero size because OnOpen's tweens bring both scale and alpha up
  // to 1.
  _trans->SetLocalScale(Vector3(0.f));
  if (_canvasGroup) _canvasGroup->alpha = 0.f;
  auto bind = [this](Button* b, void (SignInPage::*fn)()) {
    if (b) b->onClick.AddListener([this, fn] { (this->*fn)(); });
  };
  bind(clickRewardBtn, &SignInPage::OnRewardClick);
  // Both claim buttons share OnClick; the table entry, not the button pressed, decides between
  // coins and a skin.
  bind(clickNormalBtn, &SignInPage::OnClick);
  bind(clickPresentBtn, &SignInPage::OnClick);
  bind(clickCloseBtn, &SignInPage::Close);
  bind(closeBtn, &SignInPage::Close);
  if (clickPresentBtn) _clickBtnScript = clickPresentBtn->GetComponent<ButtonClick>();
  if (clickNormalBtn) _openSequence = GrowInSequence(clickNormalBtn->transform());
}

void SignInPage::OnDestroy() {
  for (engine::Tween* t : {&_openSequence, &fade_, &grow_, &shrink_}) t->Kill();
  UIBasePage::OnDestroy();
}

void SignInPage::OnOpen() {
  // Cleared at each opening, so a video watched on an earlier visit cannot double today's coins.
  doubleCoins = false;
  // A closing shrink still running would pull the scale back to 0, and its completion would close
  // the page just reopened.
  shrink_.Kill();
  fade_.Kill();
  grow_.Kill();
  if (_canvasGroup) {
    // The tween's closures hold a Ref and test it, so a step after the group is gone touches
    // nothing.
    Ref<engine::CanvasGroup> group(_canvasGroup);
    fade_ = PageTween::To([group] { return group ? group->alpha : 1.f; },
                          [group](float a) {
                            if (group) group->alpha = a;
                          },
                          1.f, kSignInFadeIn)
                .SetTarget(_canvasGroup)
                .SetUpdate(true);
  }
  grow_ = DoScale(_trans, 1.f, kSignInGrowIn).SetUpdate(true);
  // The order matters: the coin and present looks set here hide the check marks that
  // CheckContentField then puts on taken days.
  SetContentFieldData();
  CheckContentField();
  if (coinText) coinText->text = std::to_string(PageFlow::CoinsCount());
  if (mask) mask->SetActive(false);
  if (clickRewardBtn) clickRewardBtn->SetInteractable(AdsManager::IsRewardVideoReady());
}

void SignInPage::SetContentFieldData() {
  const int taken = RecordManager::Data.GETRewardTimes();
  for (int i = 0; i < kDays; ++i) {
    SignInPageContentField* cell = contentFields[static_cast<std::size_t>(i)];
    if (!cell) continue;
    if (i == kDays - 1) {
      cell->PresentStatus();  // the seventh day is always the week's present
      continue;
    }
    // The amounts follow the week being played: with 3 taken, cell 2 shows entry 2; with 9 taken
    // it shows entry 9.
    const ChallengeRewardData* entry = Entry(taken < kDays ? i : i + kDays);
    if (entry && entry->RewardType == RewardType::Skin) cell->PresentStatus();
    else cell->CoinStatus();
    if (cell->rewardText) cell->rewardText->text = "+" + std::to_string(entry ? entry->RewardIndex : 0);
  }
}

void SignInPage::CheckContentField() {
  const RecordData& record = RecordManager::Data;
  const int taken = record.GETRewardTimes();
  // Only this week's rewards count: 10 taken checks the first 3 cells. Exactly 7 gives 0 here,
  // which the completed-week case at the end covers.
  for (int i = 0; i < taken % kDays; ++i)
    if (SignInPageContentField* cell = contentFields[static_cast<std::size_t>(i)]) cell->RewardGetStatus();
  // Stops a pulse left from an earlier opening before NowAvailable starts one on the waiting day.
  for (SignInPageContentField* cell : contentFields)
    if (cell) cell->DefaultStatus();

  if (RewardWaiting()) {
    if (_clickBtnScript) _clickBtnScript->BtnActive();
    availableIndex = taken % kDays;
    if (SignInPageContentField* cell = contentFields[static_cast<std::size_t>(availableIndex)]) cell->NowAvailable();
    dayIndex = taken < kDays ? 0 : kDays;
    // This matches RewardEntry(taken): 16 taken gives availableIndex 2, dayIndex 7 and entry 9.
    rewardIndex = dayIndex + availableIndex;
    const ChallengeRewardData* entry = Entry(rewardIndex);
    if (entry && entry->RewardType == RewardType::Skin) {
      PresentButtonShow();
    } else {
      if (clickNormalBtn) clickNormalBtn->transform()->SetLocalScale(Vector3(0.f));
      CoinButtonsShow();
      // The video offer is reported only on coin days, the one case where its button is shown.
      AnalyticsManager::OnRVButtonShow(page_links::AdScenes().RVSignMoreCoins);
      _openSequence.Restart();
    }
    return;
  }
  CloseButtonShow();
  if (_clickBtnScript) _clickBtnScript->BtnForbid();
  // At 7 taken and 7 login days the week is shown fully checked. On login day 8 a reward waits
  // again, so the method has already returned and the new week starts unchecked.
  if (taken > 0 && taken % kDays == 0 && taken == record.loginDayNum)
    for (SignInPageContentField* cell : contentFields)
      if (cell) cell->RewardGetStatus();  // a completed week
}

// Switches off whichever of the four buttons is not listed. closeBtn is not among them and keeps
// its state.
void SignInPage::ShowOnly(std::initializer_list<Button*> shown) {
  for (Button* b : {clickNormalBtn, clickRewardBtn, clickPresentBtn, clickCloseBtn}) {
    bool on = false;
    for (Button* s : shown) on = on || s == b;
    ShowSignInButton(b, on);
  }
}
void SignInPage::CoinButtonsShow() { ShowOnly({clickNormalBtn, clickRewardBtn}); }
void SignInPage::PresentButtonShow() { ShowOnly({clickPresentBtn}); }
void SignInPage::CloseButtonShow() { ShowOnly({clickCloseBtn}); }

void SignInPage::OnClick() {
  // A late video reward, or a second press, must not take a reward that is not waiting.
  if (!RewardWaiting()) return;
  if (mask) mask->SetActive(true);
  // Read before the payout, so the checked cell and the saved count both refer to the reward being
  // taken.
  const int taken = RecordManager::Data.GETRewardTimes();
  GetSignInReward();
  if (SignInPageContentField* cell = contentFields[static_cast<std::size_t>(taken % kDays)]) {
    cell->DefaultStatus();
    cell->RewardGetStatus();
  }
  RecordManager::Data.SetGETRewardTimes(taken + 1);
  RecordManager::Save();
}

void SignInPage::GetSignInReward() {
  const ChallengeRewardData* entry = Entry(rewardIndex);
  // The day within the week, from 1 to 7: entry 9 is reported as day 3.
  const int day = rewardIndex % kDays + 1;
  if (entry && entry->RewardType == RewardType::Skin) {
    // No coins fly on a skin day, so the mask is lifted before the present page opens.
    if (mask) mask->SetActive(false);
    if (!RecordManager::Data.AllSkinGet()) {
      PresentPage::isNoADReward = true;
      PresentPage::ConfirmUnlockSkin();
      // Every skin a present can be is owned while others are not: the day pays the
      // coins instead of an empty present.
      if (PresentPage::unlockSkinId >= 0) {
        if (const UIConfig* ui = ConfigManager::UIConfig()) UIManager::Open(ui->Present());
        GameAudioController::PlayButtonAudio();
        AnalyticsManager::Signin(day);
        // Returning here skips PayCoins, so OnFlyOver's delayed close does not follow a skin
        // reward.
        return;
      }
    }
    if (mask) mask->SetActive(true);
    PayCoins(kAllSkinsOwnedCoins);
  } else {
    const int amount = entry ? entry->RewardIndex : 0;
    // An amount of 50 becomes 100 after a video. A missing entry pays 0, yet OnClick still counts
    // the day as taken.
    PayCoins(doubleCoins ? 2 * amount : amount);
  }
  AnalyticsManager::Signin(day);
}

void SignInPage::PayCoins(int amount) {
  const Vector3 from = clickPresentBtn ? clickPresentBtn->transform()->position() : Vector3(0.f);
  // The page may be gone when the coins land, so the callback goes through a Ref instead of a bare
  // pointer.
  Ref<SignInPage> self(this);
  page_links::PayCoins(from, amount, [self] {
    if (SignInPage* p = self.Get()) p->OnFlyOver();
  });
}

void SignInPage::OnRewardClick() {
  const std::string scene = page_links::AdScenes().RVSignMoreCoins;
  AnalyticsManager::OnRVButtonClick(scene);
  Ref<SignInPage> self(this);
  AdsManager::ShowRewardVideo(page_links::AdKeys().RVSignMoreCoins, scene, [self](bool granted) {
    SignInPage* p = self.Get();
    // The video can end after the page is closed or destroyed; then neither the flag nor the
    // reward is touched.
    if (!granted || !p || !p->gameObject()->activeInHierarchy()) return;
    // Set before OnClick, because GetSignInReward reads it while paying.
    p->doubleCoins = true;
    p->OnClick();
  });
}

void SignInPage::OnFlyOver() {
  if (coinText) coinText->text = std::to_string(PageFlow::CoinsCount());
  // Keeps input blocked through the 0.6 seconds before DelayClose closes the page.
  if (mask) mask->SetActive(true);
  if (gameObject()->activeInHierarchy()) StartCoroutine(DelayClose());
}

Routine SignInPage::DelayClose() {
  co_await WaitForSeconds(kAfterFlyDelay);
  Close();
}

void SignInPage::Close() {
  GameAudioController::PlayButtonAudio();
  // A repeated close replaces the running shrink, leaving one completion handler. The UI manager
  // closes the page only when the shrink ends, and the handler captures nothing of the page.
  shrink_.Kill();
  shrink_ = DoScale(_trans, 0.f, kSignInShrink).SetUpdate(true).OnComplete([] {
    if (const UIConfig* ui = ConfigManager::UIConfig()) UIManager::Close(ui->SignIn());
  });
}
