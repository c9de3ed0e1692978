#pragma once
// What the board shares with the level flow, and nothing more of it: the flow's flags a car
// sets when it runs someone over, the level and environment in play, the game tuning, and
// the two calls a leaving car makes. GameController and LevelController inherit these, so
// GameController::LevelFailed and GameFlow::LevelFailed are one static, and a call here
// runs the flow's code at once, exactly as calling the controller does.
class EnvironmentController;
class GameConfigurations;
class Level;
class MovableController;

class GameFlow {
 public:
  // False from the moment a car hits the pedestrian until a page sets it back; the main
  // page's replay does nothing meanwhile.
  static inline bool canReSetLevel = true;
  static inline bool LevelFailed = false;  // the pedestrian was hit; board input stops

  // The game tuning of the scene's game flow; nullptr before the game starts.
  static const ::GameConfigurations* GameConfigurations();

  static void Reset() {
    canReSetLevel = true;
    LevelFailed = false;
  }
};

class LevelFlow {
 public:
  static inline const Level* CurrentLevel = nullptr;
  static inline EnvironmentController* Environment = nullptr;

  // A car has left by the exit: counts it, and wins the level when it was the last.
  static void MovableFinished(MovableController* movable);
  // True while another leaving car is close ahead of `current` on the roads.
  static bool IsOtherFinishingMovableClose(const MovableController* current);

  static void Reset() {
    CurrentLevel = nullptr;
    Environment = nullptr;
  }
};
