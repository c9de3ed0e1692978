/*
 * Offers one random store item that the player does not own yet, free or for a rewarded video.
 * ConfirmUnlockSkin must run before the page opens: it fills the static lists and draws an index,
 * which OnOpen, RandomUnlock and Grant all read through DrawnSkin, so the item shown is the item
 * granted. isNoADReward picks the free or the video layout and path. isADGet records that a grant
 * went through, and Close uses it to decide whether to tell the settle page.
 */
#include "game/ui/pages/present_page/present_page.h"

#include "data/config_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/audio/game_audio_controller.h"
#include "game/level/page_flow.h"
#include "game/ui/pages/page_links.h"
#include "game/store/store_controller.h"
#include "game/store/store_sprites.h"
#include "game/ui/ui_manager.h"
#include "kit/ads/ads_manager.h"
#include "kit/analytics/analytics_manager.h"
#include "kit/core/messenger.h"
#include "kit/localization/loc.h"

using namespace engine;

UNPARK_STATIC_RESET(PresentPage, &PresentPage::Reset);

namespace {
void ShowPart(Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
void ClosePresent() {
  if (const UIConfig* ui = ConfigManager::UIConfig()) UIManager::Close(ui->Present());
}
}  // namespace

void PresentPage::Reset() {
  // These statics outlive any single page, so a reset has to clear them by hand.
  isNoADReward = false;
  skinID.clear();
  randomUnlockList.clear();
  unlockSkinId = -1;
}

// Rebuilds the candidates from the first store page of each category, then keeps the locked ones.
// With ids 11, 12 and 21 and 12 already unlocked, the list is 11, 21, and a draw of 1 means item
// 21.
void PresentPage::ConfirmUnlockSkin() {
  skinID.clear();
  randomUnlockList.clear();
  if (StoreDatabase* db = StoreController::Database()) {
    auto add = [&](StoreProductType type) {
      auto pages = db->GetProductsByPageDictionary(type);
      for (const StoreProduct* p : pages[StorePageName::Page1]) skinID.push_back(p->id);
    };
    add(StoreProductType::CharacterSkin);
    add(StoreProductType::EnvironmentSkin);
    if (PageFlow::CurrentLevelId() >= kPeopleSkinsFromLevelIndex) add(StoreProductType::PeopleSkin);
  }
  for (int id : skinID)
    if (!StoreController::IsProductUnlocked(id)) randomUnlockList.push_back(id);
  // unlockSkinId is a position in randomUnlockList, not a product id; -1 means nothing is left to
  // draw.
  unlockSkinId = randomUnlockList.empty() ? -1 : Random::Range(0, static_cast<int>(randomUnlockList.size()));
}

int PresentPage::DrawnSkin() {
  // The range check covers both the -1 of an empty draw and an index that no longer fits the list.
  if (unlockSkinId < 0 || unlockSkinId >= static_cast<int>(randomUnlockList.size())) return -1;
  return randomUnlockList[static_cast<std::size_t>(unlockSkinId)];
}

const char* PresentPage::SkinTypeName(StoreProductType type) { return StoreCategoryName(type); }

void PresentPage::Awake() {
  if (nextLevelBtn) nextLevelBtn->onClick.AddListener([this] { NextLevel(); });
  if (closeBtn) closeBtn->onClick.AddListener([this] { Close(); });
}

void PresentPage::OnOpen() {
  // Cleared on each opening, so a grant from an earlier visit cannot make Close announce a reward
  // again.
  isADGet = false;
  UIBasePage::OnOpen();
  RandomUnlock();
  if (coinText) coinText->text = std::to_string(PageFlow::CoinsCount());
  if (const UIConfig* ui = ConfigManager::UIConfig(); ui && UIManager::IsOpened(ui->SignIn())) UIManager::Close(ui->SignIn());

  const AdConfigFields& scenes = page_links::AdScenes();
  if (isNoADReward) {
    if (titleText) titleText->text = Loc::GetText("NewItemUnlocked");
    ShowPart(btnText, true);
    ShowPart(btnADText, false);
    ShowPart(ADImage, false);
    ShowPart(closeBtn, false);
    // The video layout may have left this button disabled, and the free gift needs no video to be
    // ready.
    if (nextLevelBtn) nextLevelBtn->SetInteractable(true);
    AnalyticsManager::OnUMengGamePageEvent(scenes.Present, false);
    return;
  }
  if (titleText) titleText->text = Loc::GetText("Unlock_get");
  ShowPart(btnText, false);
  ShowPart(btnADText, true);
  ShowPart(ADImage, true);
  ShowPart(closeBtn, true);
  // No video for an empty gift: with nothing left to draw the player can only close.
  if (nextLevelBtn) nextLevelBtn->SetInteractable(AdsManager::IsRewardVideoReady() && DrawnSkin() >= 0);
  AnalyticsManager::OnRVButtonShow(scenes.RVSettleSkinUnlock);
  AnalyticsManager::OnUMengGamePageEvent(scenes.Present, true);
}

// Shows the item already drawn and makes no new draw. With nothing drawn the sprite is cleared, so
// the previous gift does not linger.
void PresentPage::RandomUnlock() {
  GameAudioController::PlayButtonAudio();
  const int id = DrawnSkin();
  if (id < 0) {
    if (giftImage) giftImage->sprite = nullptr;
    return;
  }
  StoreProduct* product = StoreController::GetProduct(id);
  if (!product) return;
  if (giftImage) {
    if (StoreDatabase* db = StoreController::Database()) giftImage->sprite = store_sprites::Get(*db, product->previewSprite);
  }
  skinType = SkinTypeName(product->type);
}

void PresentPage::Grant() {
  const int id = DrawnSkin();
  if (id < 0) return;
  unlockID = id;
  // The unlock is saved before the item is selected.
  StoreController::savedData().UnlockProduct(id);
  StoreController::Save();
  StoreController::TryToSelectProduct(id);
}

void PresentPage::NextLevel() {
  GameAudioController::PlayButtonAudio();
  if (isNoADReward) {
    Grant();
    // Must be set before Close, which reads it to decide on the broadcast.
    isADGet = true;
    Close();
    return;
  }
  const std::string scene = page_links::AdScenes().RVSettleSkinUnlock;
  AnalyticsManager::OnRVButtonClick(scene);
  Ref<PresentPage> self(this);
  AdsManager::ShowRewardVideo(page_links::AdKeys().RVSettleSkinUnlock, scene, [self](bool granted) {
    PresentPage* p = self.Get();
    // The answer may come after the page was destroyed or hidden; then, as with a refused reward,
    // nothing is granted.
    if (!granted || !p || !p->gameObject()->activeInHierarchy()) return;
    p->Grant();
    p->isADGet = true;
    p->Close();
  });
  // Sent right after the video is requested, whether or not a reward follows.
  AnalyticsManager::OnUMengSkinUnlockEvent(skinType);
}

void PresentPage::Close() {
  // The broadcast needs both an open settle page and a completed grant, so dismissing the offer
  // with the close button sends nothing.
  if (const UIConfig* ui = ConfigManager::UIConfig(); ui && UIManager::IsOpened(ui->Settle()) && isADGet) {
    Debug::Log("rewardGet");
    Messenger<>::Broadcast("OnPresentSliderUpdate");
  }
  ClosePresent();
  GameAudioController::PlayButtonAudio();
}
