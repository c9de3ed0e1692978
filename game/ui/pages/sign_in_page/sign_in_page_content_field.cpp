/*
 * Switches a day cell between its coin, present and check looks, and separately runs one endless
 * scale pulse that Awake builds paused, NowAvailable plays and DefaultStatus stops.
 */
#include "game/ui/pages/sign_in_page/sign_in_page_content_field.h"

#include "engine/anim/tween_shortcuts.h"
#include "engine/core/game_object.h"

using namespace engine;

namespace {
void ShowLook(GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

void SignInPageContentField::Awake() {
  activeAnim_ = DoScale(transform(), 1.1f, 1.f).SetLoops(-1, LoopType::Yoyo).SetAutoKill(false);
  activeAnim_.Pause();
}

void SignInPageContentField::OnDestroy() { activeAnim_.Kill(); }

void SignInPageContentField::CoinStatus() {
  ShowLook(RewardCoin, true);
  ShowLook(Present, false);
  ShowLook(check, false);
  isPresent = false;
}

void SignInPageContentField::PresentStatus() {
  ShowLook(RewardCoin, false);
  ShowLook(Present, true);
  ShowLook(check, false);
  isPresent = true;
}

// Leaves isPresent alone, so a taken cell still tells which kind of reward it held.
void SignInPageContentField::RewardGetStatus() {
  ShowLook(RewardCoin, false);
  ShowLook(Present, false);
  ShowLook(check, true);
}

void SignInPageContentField::DefaultStatus() {
  activeAnim_.Pause();
  // Pausing can leave the scale anywhere between 1 and 1.1, so it is put back.
  transform()->SetLocalScale(Vector3(1.f));
}

void SignInPageContentField::NowAvailable() { activeAnim_.Play(); }
