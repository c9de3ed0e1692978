/*
 * Keeps one pool for each obstacle and car kind, one for the pedestrian, and single pools for the
 * cars' particles and the arrows. The maps are keyed by the database's own kind pointers, so the
 * kind in a level record leads straight to its pool. InitPools builds them from the database and
 * the current skins, after which the spawner takes objects out and the Return calls put them back.
 * Pools are created and destroyed through PoolManager; this class only holds pointers to them.
 */
#include "game/level/level_pool_handler.h"

#include "data/level_database.h"
#include "engine/core/log.h"
#include "engine/core/static_resets.h"
#include "game/level/game_controller.h"
#include "game/level/level_objects_spawner.h"
#include "game/store/store_product.h"

UNPARK_STATIC_RESET(LevelPoolHandler, &LevelPoolHandler::Reset);

using namespace engine;

namespace {
constexpr int kInitialSize = 5;
constexpr int kPedestrianKind = 9;

Pool* MakePool(const std::string& name, const Prefab* prefab) {
  return PoolManager::AddPool({name, PoolType::Single, prefab, kInitialSize, true, nullptr});
}

template <class Map>
void ReturnAll(Map& pools) {
  for (auto& [kind, pool] : pools)
    if (pool) pool->ReturnToPoolEverything();
}

template <class Map>
void DestroyAll(Map& pools) {
  // The map is emptied right after its pools are destroyed, so a later lookup finds nothing
  // instead of a dead pool.
  for (auto& [kind, pool] : pools) PoolManager::DestroyPool(pool);
  pools.clear();
}
}  // namespace

// Drops old map entries without destroying their pools; that is the Delete calls' work.
void LevelPoolHandler::InitPools() {
  obstaclePools.clear();
  movablePools.clear();
  peoplePools.clear();
  InitObstaclePools();
  InitMovablePools();
  InitPeoplePools();
  InitParticlePool();
  InitArrorPool();
}

void LevelPoolHandler::InitObstaclePools() {
  const LevelDatabase* db = GameController::LevelDatabase();
  const EnvironmentSkinProduct* skin = GameController::EnvironmentSkinProduct();
  if (!db || !skin) return;
  // Kind 9 is the pedestrian, and kinds past it have no pool.
  for (int kind = 0; kind < kPedestrianKind && kind < db->ObstaclesCount(); ++kind) {
    const Obstacle* o = db->GetObstacle(kind);
    obstaclePools[o] = MakePool("Obstacle_" + std::to_string(kind), skin->ObstacleTemplate(kind));
  }
}

void LevelPoolHandler::InitMovablePools() {
  Debug::Log("init movable");
  const LevelDatabase* db = GameController::LevelDatabase();
  if (!db) return;
  for (int i = 0; i < db->MovableObjectsCount(); ++i) {
    const MovableObject* kind = db->GetMovableObject(i);
    std::string name = Str("Movable_", kind->Size().x, "x", kind->Size().y);
    movablePools[kind] = MakePool(name, kind->MovableTemplate());
  }
}

void LevelPoolHandler::InitPeoplePools() {
  const LevelDatabase* db = GameController::LevelDatabase();
  const PeopleSkinProduct* skin = GameController::PeopleSkinProduct();
  // Index 9 exists only from ten kinds on. With fewer, the map stays empty, GetPeoplePool answers
  // nullptr and no pedestrian is spawned.
  if (!db || !skin || db->ObstaclesCount() <= kPedestrianKind) return;
  peoplePools[db->GetObstacle(kPedestrianKind)] = MakePool("Obstacle_9", skin->SkinTemplate());
}

void LevelPoolHandler::InitParticlePool() {
  const CarParticleProduct* skin = GameController::CarParticleProduct();
  particlePool = skin ? MakePool("nowCarParticle", skin->CarParticleTemplate()) : nullptr;
}

void LevelPoolHandler::InitArrorPool() {
  GameController* gc = GameController::instance;
  arrorPool = gc ? MakePool("tutorialArror", gc->ArrorTemplate()) : nullptr;
}

// Uses find because operator[] would add a null entry for an unknown kind. The spawner skips a
// record whose pool is nullptr.
Pool* LevelPoolHandler::GetObstaclePool(const Obstacle* kind) {
  auto it = obstaclePools.find(kind);
  return it == obstaclePools.end() ? nullptr : it->second;
}
Pool* LevelPoolHandler::GetMovablePool(const MovableObject* kind) {
  auto it = movablePools.find(kind);
  return it == movablePools.end() ? nullptr : it->second;
}
Pool* LevelPoolHandler::GetPeoplePool(const Obstacle* kind) {
  auto it = peoplePools.find(kind);
  return it == peoplePools.end() ? nullptr : it->second;
}

void LevelPoolHandler::ReturnObstaclesToPool() { ReturnAll(obstaclePools); }
void LevelPoolHandler::ReturnMovablesToPool() { ReturnAll(movablePools); }
void LevelPoolHandler::ReturnPeopleToPool() { ReturnAll(peoplePools); }
void LevelPoolHandler::ReturnParticleToPool() {
  if (particlePool) particlePool->ReturnToPoolEverything();
}
void LevelPoolHandler::ReturnArrorToPool() {
  if (arrorPool) arrorPool->ReturnToPoolEverything();
}

// Particles and arrows are left out and need their own Return calls.
void LevelPoolHandler::ReturnEverythingToPool() {
  ReturnObstaclesToPool();
  ReturnMovablesToPool();
  ReturnPeopleToPool();
}

void LevelPoolHandler::DeleteObstaclePools() { DestroyAll(obstaclePools); }
void LevelPoolHandler::DeleteMovablesPools() { DestroyAll(movablePools); }
void LevelPoolHandler::DeletePeoplePools() { DestroyAll(peoplePools); }
void LevelPoolHandler::DeleteParticlePool() {
  PoolManager::DestroyPool(particlePool);
  particlePool = nullptr;
}
void LevelPoolHandler::DeleteArrorPool() {
  PoolManager::DestroyPool(arrorPool);
  arrorPool = nullptr;
}

// The order matters: objects go back first, then the pools are destroyed, and the new ones are
// made with the templates of the skin current at that moment. The respawn comes last, at full size
// and without a bounce.
void LevelPoolHandler::ResetObstaclesSkinPools(bool withSpawn) {
  ReturnObstaclesToPool();
  DeleteObstaclePools();
  InitObstaclePools();
  if (withSpawn) LevelObjectsSpawner::SpawnObstacles(true);
}

// Only forgets the pointers and, unlike the Delete calls, asks PoolManager to destroy nothing.
void LevelPoolHandler::Reset() {
  obstaclePools.clear();
  movablePools.clear();
  peoplePools.clear();
  particlePool = nullptr;
  arrorPool = nullptr;
}
