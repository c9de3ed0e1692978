#pragma once
// The exit barrier: a trigger where cars come in lifts the bar, a trigger where they go
// out lowers it once the last car between the two has passed.
#include "engine/core/component.h"

namespace engine {
class Animator;
}

// Marks the barrier's parent object, which carries its animator.
class EnvironmentPole : public engine::MonoBehaviour {};

class EnvironmentPoleUp : public engine::MonoBehaviour {
 public:
  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  engine::Animator* animator_ = nullptr;
};

class EnvironmentPoleDown : public engine::MonoBehaviour {
 public:
  void Start() override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  engine::Animator* animator_ = nullptr;
};
