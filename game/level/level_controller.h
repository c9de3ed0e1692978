#pragma once
// The level on the board: loading it (instantly, behind the start logo, or with the
// animated transition), replaying it, detecting the win, clearing the board, and
// answering a finishing car whether another one is about to pass.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "game/board/board_flow.h"

class EnvironmentController;
class Level;
class MovableController;
namespace engine {
class Transform;
}

// The level in play and the two calls a leaving car makes are LevelFlow's (game/board/board_flow.h).
class LevelController : public engine::MonoBehaviour, public LevelFlow {
 public:
  static inline LevelController* instance = nullptr;
  static inline bool isReplaying = false;

  void Start() override;
  void OnDestroy() override;

  static void Init();
  static void InitLevel(const Level* level);
  static void InitLevelWithLogo(const Level* level);
  static void InitLevelWithTransition(const Level* level);
  static void LoadObstaclesAndCars();
  static void ReplayLevel();
  static void ReplayLevelRetry();
  static void DestroyLevel();
  static void FinishLevel();
  static engine::Vector3 GetFinishPosition(const engine::Transform* roadTransform);
  static void ResetEnvironment();

  static void Reset();  // with LevelFlow's statics

 private:
  static void ScheduleLevelReady();
  static engine::Routine ReplayRoutine(bool retry);
};
