#pragma once
// Sits on a car's animated body, where the animator sends its clip events, and passes the
// throw animation's end on to the car that owns the body.
#include "engine/core/component.h"

class MovableAnimation : public engine::MonoBehaviour {
 public:
  void Awake() override;
  // The clip marker some throw clips carry; nothing to do.
  void CarAnimationClip() {}
  // Forwards the end of the throw to the car's MovableController (on this object or above).
  void ThrowCarFinishAnimationEvent();
};
