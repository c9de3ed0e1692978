/*
 * Two trigger scripts drive the Animator on their parent object and share the car count in
 * GameController::inColliderCar, raised on entry and lowered on exit.
 */
#include "game/level/environment_pole.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "game/level/game_controller.h"
#include "game/audio/game_audio_controller.h"

using namespace engine;

namespace {
Animator* BarrierAnimator(const Component* c) {
  Transform* parent = c->transform()->parent();
  return parent ? parent->gameObject()->GetComponent<Animator>() : nullptr;
}
}  // namespace

void EnvironmentPoleUp::Start() { animator_ = BarrierAnimator(this); }

void EnvironmentPoleUp::OnTriggerEnter(Collider*) {
  if (animator_) animator_->SetTrigger("up");
  GameController::inColliderCar++;
}

void EnvironmentPoleDown::Start() { animator_ = BarrierAnimator(this); }

void EnvironmentPoleDown::OnTriggerExit(Collider*) {
  // The count still includes the leaving car: at 1 the bar drops, at 2 it stays up.
  if (animator_ && GameController::inColliderCar <= 1) animator_->SetTrigger("down");
  GameController::inColliderCar--;
  GameAudioController::PlayFinishAudio();
}
