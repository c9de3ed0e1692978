/*
 * Fills the static lists of cars, obstacles and pedestrians with objects taken from
 * LevelPoolHandler's pools, and takes them off the board again. The plain spawn calls place
 * everything within the call, at full size or at scale zero. The bounce routines call them with
 * scale zero and then grow the objects one after another, with a short pause between two. The hide
 * routines shrink the listed objects in the same staggered way and tidy up after a final wait. The
 * spawns that read the level's records place nothing while LevelController::CurrentLevel is null.
 */
#include "game/level/level_objects_spawner.h"

#include <algorithm>

#include "data/level_database.h"
#include "engine/core/block_pool.h"
#include "engine/core/collections.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/static_resets.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/movable_controller.h"
#include "game/board/obstacle_controller.h"
#include "game/board/people_controller.h"
#include "game/level/game_controller.h"
#include "game/level/level_controller.h"
#include "game/level/level_pool_handler.h"
#include "game/tween/tween.h"
#include "game/audio/game_audio_controller.h"

UNPARK_STATIC_RESET(LevelObjectsSpawner, &LevelObjectsSpawner::Reset);

using namespace engine;

namespace {
// A routine's own copy of a list it walks over several frames (the list may change
// meanwhile), kept in pool blocks: the win's routines start without a heap allocation.
template <class T>
using Snapshot = std::vector<Ref<T>, PoolAllocator<Ref<T>>>;

// Index of the pedestrian's kind in the database's obstacle list. level_pool_handler.cpp keeps the
// same number as kPedestrianKind; if the two differed, pedestrian records would be looked up in a
// pool map that has no entry for them.
constexpr int kPedestrianObstacle = 9;

// Compares identity with the database's own entry, not a property of the kind. Without a database
// no record counts as a pedestrian, so every record passes as a standing obstacle.
bool IsPedestrianRecord(const ObstacleData& d) {
  const LevelDatabase* db = GameController::LevelDatabase();
  return db && db->GetObstacle(kPedestrianObstacle) == d.Obstacle();
}

// The emptiness test has to come first, because front() on an empty vector is undefined. A
// pedestrian record that lies anywhere but on the walk's first waypoint is not spawned.
bool OnFirstWaypoint(const Level* level, const ObstacleData& d) {
  return !level->WayPoints().empty() && level->WayPoints().front() == d.Position();
}

// Runs at the end of a bounce-out. The scale returns to one only after the object is inactive, so
// the car does not flash up at full size, and its next user does not inherit scale zero.
void FinishCar(GameObject* go) {
  if (auto* car = go->GetComponent<MovableController>()) car->Disable();
  go->SetActive(false);
  go->transform()->SetLocalScale(Vec3::one);
}
void FinishObstacle(GameObject* go) {
  go->SetActive(false);
  go->transform()->SetLocalScale(Vec3::one);
  if (auto* o = go->GetComponent<ObstacleController>()) o->Disable();
}
void FinishPerson(GameObject* go) {
  if (auto* p = go->GetComponent<PeopleController>()) p->Disable();
  go->SetActive(false);
  go->transform()->SetLocalScale(Vec3::one);
}

// Arrows are never returned, so a car spawned again on the first level (a replay) still
// wears the one it was given: reuse it rather than stack a second one, which the tutorial
// would not hide.
GameObject* ArrowOn(Transform* car) {
  // An arrow is recognised by being one of the pool's own objects, not by name or component. The
  // pool is used without a null check, so callers test arrorPool first.
  const Pool* pool = LevelPoolHandler::arrorPool;
  for (Transform* child : car->children())
    for (int i = 0; i < pool->Count(); ++i)
      if (pool->At(i) == child->gameObject()) return child->gameObject();
  return nullptr;
}

// Raises the sound's pitch step by step from 0.75 toward 1.25: with n = 4 the values are 0.75,
// 0.875, 1.0 and 1.125. The max keeps n = 0 from dividing by zero.
float Pitch(int i, int n) { return 0.75f + 0.5f * static_cast<float>(i) / static_cast<float>(std::max(n, 1)); }
}  // namespace

// The lists are static and outlive the component, so a new spawner starts by dropping pointers
// left by an earlier one.
void LevelObjectsSpawner::Awake() {
  movables.clear();
  obstacles.clear();
  peoples.clear();
}

void LevelObjectsSpawner::Reset() {
  movables.clear();
  obstacles.clear();
  peoples.clear();
}

MovableController* LevelObjectsSpawner::GetCar(int index) {
  if (index < 0 || index >= MovablesCount()) return nullptr;
  return movables[static_cast<size_t>(index)];
}

// A car that is not listed, nullptr included, matches no entry and so locks every listed car until
// ResetInteractables.
void LevelObjectsSpawner::SetInteractables(MovableController* interactableCar) {
  for (MovableController* m : movables) m->SetInteractable(m == interactableCar);
}

void LevelObjectsSpawner::ResetInteractables() {
  for (MovableController* m : movables) m->SetInteractable(true);
}

float LevelObjectsSpawner::SpawnSpacing(int n) { return n < 5 ? 0.05f : (n <= 9 ? 0.03f : 0.016f); }
float LevelObjectsSpawner::HideCarSpacing(int n) { return n < 10 ? 0.03f : 0.016f; }

// Two tweens in a row, 0.5 s together: zero to half size in 0.15 s, then to full size in 0.35 s
// with an overshoot. The second starts from the first one's completion, when the object may
// already be gone, hence the Ref instead of a plain pointer.
void LevelObjectsSpawner::BounceIn(GameObject* go) {
  Transform* t = go->transform();
  t->SetLocalScale(Vec3::zero);
  Ref<Transform> ref(t);
  KDOScale(t, 0.5f, 0.15f)->OnComplete([ref] {
    if (Transform* tr = ref.Get()) KDOScale(tr, 1.f, 0.35f)->SetEasing(Ease::Type::BackOut);
  });
}

// BounceIn backwards, also 0.5 s. `finish` runs only after the second tween and only if the object
// still exists, so what it does must not be relied on for an object destroyed meanwhile.
void LevelObjectsSpawner::BounceOut(GameObject* go, void (*finish)(GameObject*)) {
  Ref<GameObject> ref(go);
  KDOScale(go->transform(), 0.5f, 0.35f)->SetEasing(Ease::Type::BackIn)->OnComplete([ref, finish] {
    GameObject* g = ref.Get();
    if (!g) return;
    KDOScale(g->transform(), 0.f, 0.15f)->OnComplete([ref, finish] {
      if (GameObject* g2 = ref.Get()) finish(g2);
    });
  });
}

namespace {
// Places the level's obstacle records that `wanted` picks, each from the pool `poolFor` gives
// its kind, and lists their controllers in `placed`: standing obstacles and pedestrians are
// the same records, told apart by the pedestrian flag.
template <class Controller, class Wanted, class PoolFor>
void SpawnRecords(std::vector<Controller*>& placed, bool scaled, Wanted wanted, PoolFor poolFor) {
  // Cleared before the level check, so a call without a level leaves an empty list and not the
  // previous level's controllers.
  placed.clear();
  const Level* level = LevelController::CurrentLevel;
  if (!level) return;
  for (int i = 0; i < level->ObstaclesCount(); ++i) {
    ObstacleData d = level->GetObstacle(i);
    if (!wanted(level, d)) continue;
    Pool* pool = poolFor(d.Obstacle());
    GameObject* go = pool ? pool->GetPooledObject() : nullptr;
    if (!go) continue;
    // A pooled object may come back at another scale, so Init always sees scale one. The starting
    // scale is set after Init, so a bounce begins at zero whatever Init did to the transform.
    go->transform()->SetLocalScale(Vec3::one);
    auto* controller = go->GetComponent<Controller>();
    if (controller) controller->Init(d);
    go->transform()->SetLocalScale(scaled ? Vec3::one : Vec3::zero);
    if (controller) placed.push_back(controller);
  }
}
}  // namespace

void LevelObjectsSpawner::SpawnObstacles(bool scaled) {
  SpawnRecords(obstacles, scaled, [](const Level*, const ObstacleData& d) { return !IsPedestrianRecord(d); },
               &LevelPoolHandler::GetObstaclePool);
}

void LevelObjectsSpawner::SpawnPeople(bool scaled) {
  SpawnRecords(peoples, scaled,
               [](const Level* level, const ObstacleData& d) { return IsPedestrianRecord(d) && OnFirstWaypoint(level, d); },
               &LevelPoolHandler::GetPeoplePool);
}

void LevelObjectsSpawner::SpawnCars(bool scaled) {
  movables.clear();
  const Level* level = LevelController::CurrentLevel;
  const LevelDatabase* db = GameController::LevelDatabase();
  if (!level || !db) return;
  std::vector<Material*> palette;
  for (const std::string& name : db->Palette())
    if (Material* m = Resources::Load<Material>(name)) palette.push_back(m);
  // Shuffled once per spawn, then dealt round in order, so a material comes up again only after
  // the whole palette has been used: with 4 materials, the car at i = 4 gets the same one as i =
  // 0.
  ShuffleList(palette);
  Material* gray = Resources::Load<Material>(db->GrayMaterial());
  const auto& records = level->MovableObjects();
  // Every car may be on its way out at once, each with an exhaust: made now, not mid-level.
  if (LevelPoolHandler::particlePool) LevelPoolHandler::particlePool->Reserve(static_cast<int>(records.size()));
  const bool firstLevel = GameController::CurrentLevelId() == 0;
  for (size_t i = 0; i < records.size(); ++i) {
    const MovableObjectData& d = records[i];
    Pool* pool = LevelPoolHandler::GetMovablePool(d.MovableObject());
    GameObject* go = pool ? pool->GetPooledObject() : nullptr;
    if (!go) continue;
    auto* car = go->GetComponent<MovableController>();
    if (!car) continue;
    // A car handed out again may come straight from a lost level (animator stopped in its
    // throw, routines running): start it clean.
    car->Disable();
    car->Init(d);
    go->transform()->SetLocalScale(scaled ? Vec3::one : Vec3::zero);
    if (MeshRenderer* body = car->BodyRenderer()) {
      Material* m = palette.empty() ? nullptr : palette[i % palette.size()];
      // On the first level every record but the last is painted gray. With three records, i = 0
      // and 1 are gray and i = 2 keeps its palette colour, the same car whose arrow is enabled
      // below. If no material was found, the body keeps the one it wears.
      if (firstLevel && i + 1 != records.size() && gray) m = gray;
      if (m) body->set_sharedMaterial(m);
    }
    if (firstLevel && LevelPoolHandler::arrorPool) {
      GameObject* arrow = ArrowOn(go->transform());
      if (!arrow) arrow = LevelPoolHandler::arrorPool->GetPooledObject();
      if (arrow) {
        // The values that follow are local to the car, so the arrow moves with it and grows with
        // it when the car bounces in from scale zero.
        arrow->transform()->SetParent(go->transform(), false);
        arrow->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
        arrow->transform()->SetLocalPosition({0, 3.2f, 0});
        arrow->transform()->SetLocalRotation(Quat::Euler(-90, 0, 0));
        if (auto* sr = arrow->GetComponent<SpriteRenderer>()) sr->set_enabled(i == 2);
      }
    } else if (LevelPoolHandler::arrorPool) {
      // A car that wore an arrow on the first level keeps it (arrows are never returned);
      // on any other level it must not show.
      if (GameObject* arrow = ArrowOn(go->transform()))
        if (auto* sr = arrow->GetComponent<SpriteRenderer>()) sr->set_enabled(false);
    }
    // Room for the exhaust it takes on its way out (EnterRoad), made here and not mid-level;
    // after the arrow, which would otherwise take that room.
    go->transform()->ReserveChildren(go->transform()->childCount() + 1);
    // Records skipped above leave no gap here, so a car's list index can be lower than its record
    // index.
    movables.push_back(car);
  }
}

// Goes by the cars still listed, not by the level's records, so those that have already left are
// not put back. The data is copied before Init, which may run on the very car it came from.
void LevelObjectsSpawner::SpawnCarsLeftStepsRetry(bool scaled) {
  for (MovableController* car : movables) {
    const MovableObjectData d = car->Data();
    Pool* pool = LevelPoolHandler::GetMovablePool(d.MovableObject());
    GameObject* go = pool ? pool->GetPooledObject() : car->gameObject();
    auto* again = go ? go->GetComponent<MovableController>() : nullptr;
    if (!again) continue;
    again->Init(d);
    go->transform()->SetLocalScale(scaled ? Vec3::one : Vec3::zero);
  }
}

// Erases by pointer, so an unlisted car changes nothing in the list, yet it is still disabled.
void LevelObjectsSpawner::RemoveCar(MovableController* movable) {
  std::erase(movables, movable);
  if (movable) movable->Disable();
}

void LevelObjectsSpawner::DisableMovables() {
  for (MovableController* m : movables) m->Disable();
}

// A finished car is one that is active in a pool but missing from movables. Call this while the
// remaining cars are still listed: with the list cleared, they would count as finished and vanish
// too. The car is hidden by scale alone, and its object stays active.
void LevelObjectsSpawner::HideFinishedCars() {
  for (const auto& [kind, pool] : LevelPoolHandler::movablePools) {
    if (!pool) continue;
    for (int i = 0; i < pool->Count(); ++i) {
      GameObject* go = pool->At(i);
      if (!go || !go->activeSelf()) continue;
      auto* car = go->GetComponent<MovableController>();
      if (!car || std::find(movables.begin(), movables.end(), car) != movables.end()) continue;
      car->Disable();
      go->transform()->SetLocalScale(Vec3::zero);
    }
  }
}

void LevelObjectsSpawner::DisablePeople() {
  for (PeopleController* p : peoples) p->Disable();
}

// Skins are children of the person, picked by child index. All are switched off first so that just
// one shows, and collidablePart is pointed at that one.
void LevelObjectsSpawner::ChangePeopleSkin(int skinID) {
  for (PeopleController* p : peoples) {
    Transform* t = p->transform();
    for (int c = 0; c < t->childCount(); ++c) t->GetChild(c)->gameObject()->SetActive(false);
    if (Transform* child = t->GetChild(skinID)) {
      p->collidablePart = child;
      child->gameObject()->SetActive(true);
    }
  }
}

Routine LevelObjectsSpawner::SpawnBounceCars() {
  SpawnCars(false);
  const int n = MovablesCount();
  const float w = SpawnSpacing(n);
  // Taken at the same moment as n, so index i stays in range even if cars leave the list during
  // the waits.
  Snapshot<MovableController> cars(movables.begin(), movables.end());
  for (int i = 0; i < n; ++i) {
    if (MovableController* car = cars[static_cast<size_t>(i)].Get()) BounceIn(car->gameObject());
    GameAudioController::PlayBounceSpawn(Pitch(i, n));
    co_await WaitForSeconds(w);
  }
  // The last bounce began one gap ago and lasts 0.5 s, so this wait outlasts it. With 6 cars the
  // gap is 0.03 s and the wait 0.18 + 0.5 = 0.68 s.
  co_await WaitForSeconds(w * n + 0.5f);
}

namespace {
// Serves the full clear and the retry. With clearList false the cars stay in movables, which is
// where SpawnCarsLeftStepsRetry reads what to put back.
Routine HideCars(bool clearList) {
  const int n = LevelObjectsSpawner::MovablesCount();
  const float w = LevelObjectsSpawner::HideCarSpacing(n);
  Snapshot<MovableController> cars(LevelObjectsSpawner::movables.begin(), LevelObjectsSpawner::movables.end());
  for (int i = 0; i < n; ++i) {
    if (MovableController* car = cars[static_cast<size_t>(i)].Get())
      LevelObjectsSpawner::BounceOut(car->gameObject(), FinishCar);
    GameAudioController::PlayBounceHide(Pitch(i, n));
    co_await WaitForSeconds(w);
  }
  // With no car listed the retry variant only returns the particles.
  if (n > 0 || clearList) co_await WaitForSeconds(w * n + 0.3f);
  if (clearList) LevelObjectsSpawner::movables.clear();
  LevelPoolHandler::ReturnParticleToPool();
}
}  // namespace

Routine LevelObjectsSpawner::HideBounceCars() { co_await HideCars(true); }
Routine LevelObjectsSpawner::HideBounceCarsLeftStepsReTry() { co_await HideCars(false); }

Routine LevelObjectsSpawner::SpawnBounceCarsLeftStepsRetry() {
  SpawnCarsLeftStepsRetry(false);
  const int n = MovablesCount();
  const float w = SpawnSpacing(n);
  Snapshot<MovableController> cars(movables.begin(), movables.end());
  for (int i = 0; i < n; ++i) {
    if (MovableController* car = cars[static_cast<size_t>(i)].Get()) {
      // FinishCar leaves a car inactive at the end of its bounce-out, so it is switched on again
      // before it grows.
      car->gameObject()->SetActive(true);
      BounceIn(car->gameObject());
    }
    co_await WaitForSeconds(w);
  }
  co_await WaitForSeconds(w * n + 0.5f);
}

Routine LevelObjectsSpawner::SpawnBounceObstacles() {
  SpawnObstacles(false);
  const Level* level = LevelController::CurrentLevel;
  const int records = level ? level->ObstaclesCount() : 0;
  const int listed = static_cast<int>(obstacles.size());
  const float w = SpawnSpacing(listed);
  Snapshot<ObstacleController> list(obstacles.begin(), obstacles.end());
  // `records` counts pedestrian records too, `listed` only the obstacles placed, so `listed` is
  // what ends the loop while `records` sets the pitch steps: with 6 records and 5 obstacles the
  // last pitch is 0.75 + 0.5 x 4 / 6, about 1.08.
  for (int i = 0; i < records && i < listed; ++i) {
    if (ObstacleController* o = list[static_cast<size_t>(i)].Get()) BounceIn(o->gameObject());
    GameAudioController::PlayBounceSpawn(Pitch(i, records));
    co_await WaitForSeconds(w);
  }
}

Routine LevelObjectsSpawner::HideBounceObstacles() {
  const int n = static_cast<int>(obstacles.size());
  // The spawn spacing is used here, so 4 obstacles go 0.05 s apart where 4 cars would go 0.03 s
  // apart.
  const float w = SpawnSpacing(n);
  Snapshot<ObstacleController> list(obstacles.begin(), obstacles.end());
  for (int i = 0; i < n; ++i) {
    if (ObstacleController* o = list[static_cast<size_t>(i)].Get()) BounceOut(o->gameObject(), FinishObstacle);
    GameAudioController::PlayBounceHide(Pitch(i, n));
    co_await WaitForSeconds(w);
  }
  co_await WaitForSeconds(w * n + 0.3f);
  // List and pools are emptied with no wait between, so no other routine sees a list naming
  // objects already returned.
  obstacles.clear();
  LevelPoolHandler::ReturnObstaclesToPool();
}

Routine LevelObjectsSpawner::SpawnBouncePeople() {
  SpawnPeople(false);
  const Level* level = LevelController::CurrentLevel;
  if (!level) co_return;
  const float w = 0.05f;
  for (int i = 0; i < level->ObstaclesCount(); ++i) {
    ObstacleData d = level->GetObstacle(i);
    // The same condition SpawnPeople selects by, so a level without such a record gets neither
    // sound nor pause.
    if (!IsPedestrianRecord(d) || !OnFirstWaypoint(level, d)) continue;
    GameController::SetPeopleSkin(GameController::PeopleSkinProduct());
    if (!peoples.empty()) BounceIn(peoples.front()->gameObject());
    GameAudioController::PlayBounceSpawn(0.75f + 0.5f * static_cast<float>(i));
    co_await WaitForSeconds(w);
  }
}

Routine LevelObjectsSpawner::HideBouncePeople() {
  const int n = static_cast<int>(peoples.size());
  const float w = 0.05f;
  Snapshot<PeopleController> list(peoples.begin(), peoples.end());
  for (int i = 0; i < n; ++i) {
    if (PeopleController* p = list[static_cast<size_t>(i)].Get()) BounceOut(p->gameObject(), FinishPerson);
    GameAudioController::PlayBounceHide(Pitch(i, n));
    co_await WaitForSeconds(w);
  }
  // Runs for an empty list too: with no pedestrian the routine still takes 0.3 s.
  co_await WaitForSeconds(w * n + 0.3f);
  peoples.clear();
  LevelPoolHandler::ReturnPeopleToPool();
}
