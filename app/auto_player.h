#pragma once
// A bot that plays the board through the real input path: every `interval` seconds it
// picks a car with a free way off the board and swipes it (press on the car's screen
// point, drag, release). Used by `--autoplay` for screenshots, soak runs and checks.
#include "engine/core/component.h"
#include "engine/core/routine.h"

class AutoPlayer : public engine::MonoBehaviour {
 public:
  float interval = 0.6f;
  int swipes = 0;
  void Start() override;

 private:
  engine::Routine Play();
};
