/*
 * Runs a page through opening and closing. With an animator, OnOpen and OnClose switch input off,
 * subscribe to the animation events and fire a trigger; OnOpenDone and OnCloseDone finish the job
 * when the "In" or "Out" state is reported. Without one, both finish within the call. A pop-up
 * also borrows a background from UIManager, fades it in and gives it back on close.
 */
#include "game/ui/ui_base_page.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_page_anim_event_trigger.h"
#include "kit/time/time_manager.h"
#include "kit/tween/tween_manager.h"

using namespace engine;

namespace {
constexpr float kFade = 0.5f;
}

engine::Animator* UIBasePage::Animator() {
  if (!lookedUp_) CanvasGroup();
  return animator_;
}

engine::CanvasGroup* UIBasePage::CanvasGroup() {
  // Both components are looked up once and a null result is kept too, so one added later is not
  // noticed. The engine:: prefix is needed because the bare names mean these methods here.
  if (!lookedUp_) {
    animator_ = GetComponent<engine::Animator>();
    canvasGroup_ = GetComponent<engine::CanvasGroup>();
    lookedUp_ = true;
  }
  return canvasGroup_;
}

// Id 0 means no subscription. Clearing the caller's id makes a repeated call harmless.
void UIBasePage::Unsubscribe(int& id) {
  if (id) UIPageAnimEventTrigger::Unsubscribe(id);
  id = 0;
}

void UIBasePage::OnDestroy() {
  Unsubscribe(openDoneId_);
  Unsubscribe(closeDoneId_);
}

void UIBasePage::OnOpen() {
  if (IsPopUp) {
    // Opened again while open: the background lent before goes back to its pool, or it
    // would stay behind after the close, dimming the screen and taking every touch.
    if (popUpBg) popUpBg->gameObject()->SetActive(false);
    popUpBg = UIManager::GetPopUpBg();
    if (popUpBg) {
      // UIManager::Open has already made the page the last sibling, so this index is its final
      // place.
      popUpBg->transform()->SetSiblingIndex(transform()->GetSiblingIndex());
      popUpBg->alpha = 0.f;
      MDOFade(popUpBg, 0.5f, kFade)->SetUnscaledMode(true);
    }
  }
  engine::CanvasGroup* group = CanvasGroup();
  engine::Animator* anim = Animator();
  if (!anim) return;
  if (group) group->blocksRaycasts = false;
  anim->set_enabled(true);
  // Reopening before the animation has ended would otherwise leave two listeners.
  Unsubscribe(openDoneId_);
  // The callback can be held longer than the page lives; the checked reference then yields null
  // and nothing is called.
  Ref<UIBasePage> self(this);
  openDoneId_ = UIPageAnimEventTrigger::Subscribe([self](const AnimatorStateInfo& s) {
    if (UIBasePage* p = self.Get()) p->OnOpenDone(s);
  });
  anim->SetTrigger(AnimParamOpen);
}

void UIBasePage::OnOpenDone(const AnimatorStateInfo& state) {
  Debug::Log("OnOpenDone");
  // Any other state leaves the subscription waiting and input still off.
  if (state.name != "In") return;
  Unsubscribe(openDoneId_);
  if (engine::CanvasGroup* g = CanvasGroup()) g->blocksRaycasts = true;
}

void UIBasePage::OnClose() {
  engine::CanvasGroup* group = CanvasGroup();
  engine::Animator* anim = Animator();
  TimeManager::StartGame();
  if (anim) {
    if (group) group->blocksRaycasts = false;
    anim->set_enabled(true);
    Unsubscribe(closeDoneId_);
    Ref<UIBasePage> self(this);
    closeDoneId_ = UIPageAnimEventTrigger::Subscribe([self](const AnimatorStateInfo& s) {
      if (UIBasePage* p = self.Get()) p->OnCloseDone(s);
    });
    anim->SetTrigger(AnimParamClose);
  } else {
    gameObject()->SetActive(false);
  }
  if (popUpBg) {
    MDOFade(popUpBg, 0.f, kFade)->SetUnscaledMode(true);
    // No animation end will follow in this case, so the background goes back at once instead of in
    // OnCloseDone.
    if (!anim) {
      popUpBg->gameObject()->SetActive(false);
      popUpBg = nullptr;
    }
  }
}

void UIBasePage::OnCloseDone(const AnimatorStateInfo& state) {
  if (state.name != "Out") return;
  Unsubscribe(closeDoneId_);
  // Until this point the page still counts as open for UIManager::IsOpened.
  gameObject()->SetActive(false);
  if (IsPopUp && popUpBg) {
    popUpBg->gameObject()->SetActive(false);
    popUpBg = nullptr;
  }
}
