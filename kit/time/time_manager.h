#pragma once
// Pausing and resuming the game's time scale for screens that stop play.
class TimeManager {
 public:
  static void StartGame();  // time scale 1
  static void PauseGame();  // time scale 0
};
