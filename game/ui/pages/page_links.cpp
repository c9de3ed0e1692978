/*
 * Connects the pages to the shop, the coin flight and the ad configuration. The shop is reached
 * through function pointers held in one StoreLinks, and each call checks its pointer first, so the
 * pages work without a shop installed.
 */
#include "game/ui/pages/page_links.h"

#include "data/config_manager.h"
#include "engine/core/static_resets.h"
#include "game/audio/game_audio_controller.h"
#include "game/level/page_flow.h"
#include "game/ui/pages/fly_coin_page/fly_coin_page.h"
#include "game/ui/ui_manager.h"

UNPARK_STATIC_RESET(page_links, &page_links::Reset);

namespace page_links {
namespace {
StoreLinks& Links() {
  // A function-local static is built on first use, so links can be installed during static
  // initialisation whatever the order of the source files.
  static StoreLinks links;
  return links;
}
}  // namespace

bool SetStoreLinks(const StoreLinks& links) {
  Links() = links;
  return true;
}

void OpenStore() {
  ++storeOpens;
  if (Links().open) Links().open();
}
bool IsStoreCanvasEnabled() { return Links().isOpen && Links().isOpen(); }
void CloseStoreButton() {
  if (Links().closeForResult) Links().closeForResult();
}
void CloseMetaScreens() {
  if (const UIConfig* ui = ConfigManager::UIConfig()) {
    for (const engine::Prefab* page : {ui->Settings(), ui->SignIn()})
      if (UIManager::IsOpened(page)) UIManager::Close(page);
  }
  if (IsStoreCanvasEnabled()) CloseStoreButton();
}

void PayCoins(const engine::Vector3& from, int amount, std::function<void()> onArrived) {
  FlyCoinPage* fly = FlyCoinPage::Instance;
  if (fly) fly->Fly(from, amount, onArrived);
  // Fly must come first, because it reads the stored total as the counter's starting value. With
  // 200 coins and a payment of 50 it starts at 200 and rolls to 250; collecting first would make
  // it start at 250 and end at 300.
  PageFlow::CollectCoins(amount);
  if (const AudioConfig* clips = ConfigManager::AudioConfig()) GameAudioController::PlaySound(clips->coin);
  if (!fly && onArrived) onArrived();
}

const AdConfigFields& AdKeys() {
  // The defaults are static so that the returned reference stays valid after the call.
  static const AdKeyConfig defaults;
  const AdKeyConfig* keys = ConfigManager::AdKeyConfig();
  return keys ? *keys : defaults;
}

const AdConfigFields& AdScenes() {
  static const AdSceneConfig defaults;
  const AdSceneConfig* scenes = ConfigManager::AdSceneConfig();
  return scenes ? *scenes : defaults;
}

void Reset() {
  // Only the counter is cleared; the installed shop links stay.
  storeOpens = 0;
}
}  // namespace page_links
