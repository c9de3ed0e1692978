#pragma once
// The game's chosen time scale (TimeScale), to which modal screens return when they close
// after pausing the game with a time scale of 0, and debug controls that speed the game
// up or slow it down. A single-instance component that survives scene loads.
#include "kit/core/singleton.h"

class GMGui;

class TimeManager : public Singleton<TimeManager> {
 public:
  static inline float TimeScale = 1.f;

  // Makes sure the instance exists; TimeScale = 1; adds the debug section in GM builds.
  static void Init();
  static void StartGame();  // engine time scale = TimeScale
  static void PauseGame();  // engine time scale = 0
  // The engine's time scale only; TimeScale stays.
  static void SetSpeed(float scale);
  // Multiply TimeScale (and apply it) by `scale`: SpeedUp only above 1, SlowDown only below.
  static void SpeedUp(float scale = 1.25f);
  static void SlowDown(float scale = 0.8f);
  static void ResetSpeed();
  static void RegisterGMHelper(GMGui& gui);
  static void Reset() { TimeScale = 1.f; }
};
