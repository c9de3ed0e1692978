#pragma once
// What the board needs of the level flow, declared by the board and defined by the flow
// (game/level), so the board includes nothing of it: the flow's flags a car sets when it
// runs someone over, the level and environment in play, the game tuning, the roads a
// leaving car follows, and the few calls the board makes. GameController and
// LevelController inherit these, so GameController::LevelFailed and GameFlow::LevelFailed
// are one static, and a call here runs the flow's code at once, exactly as calling the
// controller does.
#include "engine/core/math.h"

class EnvironmentController;
class GameConfigurations;
class Level;
class MovableController;
namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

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
  // The roads of the way out, by leg (0 left-out, 1 bottom, 2 right, 3 top): the road itself
  // (nullptr without an environment) and the point where the leg ends.
  static engine::Transform* ExitRoad(int leg);
  static engine::Vector3 ExitRoadEnd(int leg);
  // The camera the board is seen through (the main camera when the flow has none).
  static engine::Camera* BoardCamera();
  // An exhaust trail from the level's pool, or nullptr.
  static engine::GameObject* TakeExhaust();
  // Every car and prop on the board takes touches again (a tutorial's end).
  static void ResetInteractables();
  // The first level's tutorial (TutorialController of the flow): while it runs, a drag sends
  // the pressed car only when it goes the way shown, and each sent car is the next step.
  static bool GuideActive();
  static bool GuideApprove(engine::Vector2 inputDelta);
  static void GuideNextStep();

  static void Reset() {
    CurrentLevel = nullptr;
    Environment = nullptr;
  }
};
