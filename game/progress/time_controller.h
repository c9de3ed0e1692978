#pragma once
// Switches the engine's time scale for the game: running, paused, double speed.
#include "kit/core/singleton.h"

class TimeController : public Singleton<TimeController> {
 public:
  // 1/60 once the component exists.
  static inline float DeltaTime = 0.f;
  static void Reset() { DeltaTime = 0.f; }

  void Awake() override { DeltaTime = 1.f / 60.f; }

  static void StartGame();    // time scale 1
  static void PauseGame();    // time scale 0
  static void SpeedUpGame();  // time scale 2
};
