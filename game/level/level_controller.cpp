/*
 * Puts a level's board up, takes it down and notices when it is won. InitLevel places the pieces
 * directly; InitLevelWithLogo leaves the lot empty until LoadObstaclesAndCars bounces them in, and
 * InitLevelWithTransition does both steps itself. The two bouncing paths turn touch off until
 * ScheduleLevelReady's delay has passed. Finished car events lead to LevelFlow::MovableFinished,
 * where the last car ends the level. These steps share the static CurrentLevel and Environment, so
 * Init has to run first to create the environment and the pools.
 */
#include "game/level/level_controller.h"

#include "data/level_database.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_resets.h"
#include "engine/render/camera.h"
#include "game/board/board_events.h"
#include "game/board/movable_controller.h"
#include "game/level/tutorial_controller.h"
#include "game/board/ui_touch_handler.h"
#include "game/level/camera_controller.h"
#include "game/level/environment_controller.h"
#include "game/level/game_controller.h"
#include "game/level/level_objects_spawner.h"
#include "game/level/level_pool_handler.h"
#include "game/pool/pool.h"
#include "game/tween/tween.h"
#include "game/store/store_product.h"

UNPARK_STATIC_RESET(LevelFlow, &LevelFlow::Reset);
UNPARK_STATIC_RESET(LevelController, &LevelController::Reset);

namespace {
// A car out by the exit is counted; the last one wins the level.
class FinishedCars : public BoardListener {
  void OnCarEvent(MovableController& car, CarEvent event) override {
    if (event == CarEvent::Finished) LevelFlow::MovableFinished(&car);
  }
};
UNPARK_BOARD_LISTENER(FinishedCars);
}  // namespace

using namespace engine;

void LevelController::Start() { instance = this; }

void LevelController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void LevelController::Reset() {
  LevelFlow::Reset();
  instance = nullptr;
  isReplaying = false;
}

void LevelController::Init() {
  const EnvironmentSkinProduct* skin = GameController::EnvironmentSkinProduct();
  GameObject* env = skin ? engine::Instantiate(skin->SkinTemplate()) : nullptr;
  Environment = env ? env->GetComponent<EnvironmentController>() : nullptr;
  // Play goes on without an environment; the code here that uses the pointer checks it for null.
  if (!Environment) Debug::LogError("LevelController: the environment template is missing or has no EnvironmentController");
  LevelPoolHandler::InitPools();
}

void LevelController::InitLevel(const Level* level) {
  CurrentLevel = level;
  if (Environment && level) Environment->Init(level, false);
  // The last level's pieces go back before the new ones are spawned, or both would stand on the
  // lot.
  LevelPoolHandler::ReturnEverythingToPool();
  LevelObjectsSpawner::SpawnObstacles(true);
  LevelObjectsSpawner::SpawnPeople(true);
  LevelObjectsSpawner::SpawnCars(true);
  TutorialController::Init(CurrentLevel);
}

void LevelController::InitLevelWithLogo(const Level* level) {
  CurrentLevel = level;
  if (Environment && level) Environment->Init(level, true);
  LevelPoolHandler::ReturnEverythingToPool();
}

void LevelController::ScheduleLevelReady() {
  // Not cancelled by a replay or a new level: it always enables touch one second later.
  Tween::DelayedCall(1.f, [] {
    UITouchHandler::Enabled = true;
    // CurrentLevel is read when the delay ends, so the tutorial is set up for the level on the
    // board at that moment.
    TutorialController::Init(CurrentLevel);
  });
}

void LevelController::InitLevelWithTransition(const Level* level) {
  UITouchHandler::Enabled = false;
  CurrentLevel = level;
  if (Environment && level) Environment->NewLevelTransition(level);
  if (instance) {
    // The three routines run side by side, unlike ReplayRoutine, which waits for each one in turn.
    instance->StartCoroutine(LevelObjectsSpawner::SpawnBounceCars());
    instance->StartCoroutine(LevelObjectsSpawner::SpawnBounceObstacles());
    instance->StartCoroutine(LevelObjectsSpawner::SpawnBouncePeople());
  }
  if (CameraController::instance && level) CameraController::instance->ChangeAngleToGamePosition(level);
  ScheduleLevelReady();
}

void LevelController::LoadObstaclesAndCars() {
  UITouchHandler::Enabled = false;
  if (Environment) Environment->StartCoroutine(Environment->BlendRoutine(1.f, 0.f));
  Debug::Log("LoadObstaclesAndCars");
  if (instance) {
    instance->StartCoroutine(LevelObjectsSpawner::SpawnBounceCars());
    instance->StartCoroutine(LevelObjectsSpawner::SpawnBounceObstacles());
    instance->StartCoroutine(LevelObjectsSpawner::SpawnBouncePeople());
  }
  ScheduleLevelReady();
}

// Each wait ends before the next step starts, so new cars do not come in while the old ones are
// still being hidden. The obstacles are left standing. With retry set, the cars are hidden and
// spawned by the left-steps routines instead.
Routine LevelController::ReplayRoutine(bool retry) {
  isReplaying = true;
  LevelObjectsSpawner::HideFinishedCars();
  // One awaited call per branch: GCC 12 destroys a routine chosen by `?:` inside co_await
  // twice, which crashed every replay.
  if (retry) {
    co_await LevelObjectsSpawner::HideBounceCarsLeftStepsReTry();
  } else {
    co_await LevelObjectsSpawner::HideBounceCars();
  }
  co_await LevelObjectsSpawner::HideBouncePeople();
  if (retry) {
    co_await LevelObjectsSpawner::SpawnBounceCarsLeftStepsRetry();
  } else {
    co_await LevelObjectsSpawner::SpawnBounceCars();
  }
  co_await LevelObjectsSpawner::SpawnBouncePeople();
  // A new way out of this routine must clear the flag as well, or GameController would refuse
  // later replays.
  isReplaying = false;
}

void LevelController::ReplayLevel() {
  if (instance) instance->StartCoroutine(ReplayRoutine(false));
}

void LevelController::ReplayLevelRetry() {
  if (instance) instance->StartCoroutine(ReplayRoutine(true));
}

void LevelController::DestroyLevel() {
  LevelPoolHandler::ReturnEverythingToPool();
  LevelObjectsSpawner::DisableMovables();
  // The pedestrian's walk runs in the shared routine manager, not on its object: stop it too.
  LevelObjectsSpawner::DisablePeople();
}

Transform* LevelFlow::ExitRoad(int leg) {
  const EnvironmentController* env = Environment;
  if (!env || leg < 0 || leg > 3) return nullptr;
  // The position is the leg number: 0 is the left out road and 3 the top road. ExitRoadEnd uses
  // the same number for EndPos, so the two orders must agree.
  Transform* const roads[4] = {env->leftOutRoad, env->bottomRoad, env->rightRoad, env->topRoad};
  return roads[leg];
}

// Unlike ExitRoad this does not check the leg, so the caller must pass one that EndPos has.
Vector3 LevelFlow::ExitRoadEnd(int leg) { return EnvironmentController::EndPos[static_cast<size_t>(leg)]; }

Camera* LevelFlow::BoardCamera() { return CameraController::MainCamera ? CameraController::MainCamera : Camera::main(); }

GameObject* LevelFlow::TakeExhaust() {
  return LevelPoolHandler::particlePool ? LevelPoolHandler::particlePool->GetPooledObject() : nullptr;
}

void LevelFlow::ResetInteractables() { LevelObjectsSpawner::ResetInteractables(); }

void LevelFlow::MovableFinished(MovableController* movable) {
  // The car has to leave the list before the test below, or the last one would still be counted
  // and the level would not end.
  LevelObjectsSpawner::RemoveCar(movable);
  if (!LevelObjectsSpawner::IsMovablesEmpty()) return;
  GameController::FinishLevel();
  LevelController::FinishLevel();
}

void LevelController::FinishLevel() {
  UITouchHandler::Enabled = false;
  if (instance) {
    instance->StartCoroutine(LevelObjectsSpawner::HideBounceObstacles());
    instance->StartCoroutine(LevelObjectsSpawner::HideBouncePeople());
  }
  // The same blend as in LoadObstaclesAndCars, with its two values swapped.
  if (Environment) Environment->StartCoroutine(Environment->BlendRoutine(0.f, 1.f));
}

Vector3 LevelController::GetFinishPosition(const Transform* roadTransform) {
  return Environment ? Environment->GetFinishPosition(roadTransform) : Vector3(0.f);
}

namespace {
enum class RoadId { Top, Right, Bottom, LeftOut, None };

// Roads are matched by pointer against the present environment, so a road from a replaced one
// gives None.
RoadId WhichRoad(const Transform* road) {
  const EnvironmentController* e = LevelController::Environment;
  if (!e || !road) return RoadId::None;
  if (road == e->topRoad) return RoadId::Top;
  if (road == e->rightRoad) return RoadId::Right;
  if (road == e->bottomRoad) return RoadId::Bottom;
  if (road == e->leftOutRoad) return RoadId::LeftOut;
  return RoadId::None;
}

// The road whose cars arrive on `r`, and the roads whose cars never meet a car on `r`.
struct RoadRule {
  RoadId feeding;
  RoadId skipA, skipB;
  bool onlySameRoad;
};
// Cars leave by way of Top, Right, Bottom and LeftOut: each road is fed by the one before it.
// Nothing feeds Top, so a car there minds just the others on Top.
RoadRule RuleFor(RoadId r) {
  switch (r) {
    case RoadId::Top: return {RoadId::None, RoadId::None, RoadId::None, true};
    case RoadId::Right: return {RoadId::Top, RoadId::LeftOut, RoadId::Bottom, false};
    case RoadId::Bottom: return {RoadId::Right, RoadId::LeftOut, RoadId::Top, false};
    case RoadId::LeftOut: return {RoadId::Bottom, RoadId::Right, RoadId::Top, false};
    case RoadId::None: break;
  }
  return {RoadId::None, RoadId::None, RoadId::None, false};
}
}  // namespace

// Tells whether another finishing car, behind or about level with this one, is too near for it to
// pull out. Both distances to the finish are measured to the end of this car's road.
bool LevelFlow::IsOtherFinishingMovableClose(const MovableController* current) {
  if (!current) return false;
  const Vector3 finish = LevelController::GetFinishPosition(current->Road());
  const RoadId mine = WhichRoad(current->Road());
  const RoadRule rule = RuleFor(mine);
  const int currentLength = current->Length();
  for (MovableController* c : LevelObjectsSpawner::movables) {
    // Waiting cars are passed over; counting them could leave two cars each waiting for the other.
    if (c == current || !c->IsFinishing() || c->IsWaitingForOtherCarToPass()) continue;
    const RoadId theirs = WhichRoad(c->Road());
    float margin = 13.f;
    // A car on no known road skips the road rules and keeps the wide margin of 13 towards the
    // others.
    if (mine != RoadId::None) {
      if (rule.onlySameRoad && theirs != mine) continue;
      if (theirs == rule.skipA || theirs == rule.skipB) continue;
      if (rule.feeding != RoadId::None && theirs == rule.feeding) margin = 2.f;
    }
    const float dCur = Vec3::Distance(current->Position(), finish);
    const float dC = Vec3::Distance(c->Position(), finish);
    const int h = c->Length() / 2;
    // Skips a car that is clearly ahead. If c has length 6 and is 10 from the finish, the limit is
    // 12: at 12.5 this car is well behind and ignores c, at 11 it goes on to the gap test.
    if (dCur > dC + static_cast<float>(h) - 1.f) continue;
    const float d = Vec3::Distance(c->Position(), current->Position());
    const int l = (c->Length() + currentLength) / 2;
    // Half the summed lengths is added because positions are compared, not bumpers. Lengths 4 and
    // 6 give 5, so the gap needed is 18 normally and 7 for a car on the feeding road.
    if (d < margin + static_cast<float>(l)) return true;
  }
  return false;
}

void LevelController::ResetEnvironment() {
  const EnvironmentSkinProduct* skin = GameController::EnvironmentSkinProduct();
  GameObject* go = skin ? engine::Instantiate(skin->SkinTemplate()) : nullptr;
  auto* fresh = go ? go->GetComponent<EnvironmentController>() : nullptr;
  // The old environment is still in place here, so a bad template costs just the new skin and the
  // board stays usable.
  if (!fresh) {
    Debug::LogError("LevelController: the new environment template is missing or has no EnvironmentController");
    if (go) GameObject::Destroy(go);
    return;
  }
  // Between levels the new environment copies its field and roads from the old one; during play it
  // is built from the current level. That copy is why the old object is destroyed last.
  if (Environment && (GameController::WinStage || GameController::StartStage)) {
    fresh->InitFieldFromRefference(Environment);
    fresh->InitRoadsFromRefference(Environment);
  } else if (CurrentLevel) {
    fresh->Init(CurrentLevel, false);
  }
  if (Environment) GameObject::Destroy(Environment->gameObject());
  Environment = fresh;
}
