/*
 * Registers handlers for two named clip messages at Awake and passes the throw's end to the car
 * found through the parents; without one, nothing happens.
 */
#include "game/templates/movable_animation.h"

#include "engine/core/game_object.h"
#include "game/board/movable_controller.h"

void MovableAnimation::Awake() {
  RegisterMessage("CarAnimationClip", [this](const std::string&) { CarAnimationClip(); });
  RegisterMessage("ThrowCarFinishAnimationEvent", [this](const std::string&) { ThrowCarFinishAnimationEvent(); });
}

void MovableAnimation::ThrowCarFinishAnimationEvent() {
  if (auto* car = GetComponentInParent<MovableController>()) car->ThrowCarFinishAnimationEvent();
}
