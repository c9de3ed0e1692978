#pragma once
// The first-level guide. Until the guide is built, no level has a tutorial: every car is
// selectable and swipes are never held back.
class Level;
#include "engine/core/math.h"

class TutorialController {
 public:
  static bool Active() { return active_; }
  static void Init(const Level* level);
  static bool Approve(engine::Vector2 inputDelta);
  static void NextStep();
  static void Reset() { active_ = false; }

 private:
  static inline bool active_ = false;
};
