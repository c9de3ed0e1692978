#pragma once
// The pools of everything shown on a level board: one per car kind, one per obstacle
// kind, one for the pedestrian, the car exhaust particle and the tutorial arrow. Built
// from the skins selected at the time and rebuilt when a skin changes.
#include <map>

#include "game/pool/pool.h"

class Obstacle;
class MovableObject;

class LevelPoolHandler {
 public:
  static inline std::map<const Obstacle*, Pool*> obstaclePools;
  static inline std::map<const MovableObject*, Pool*> movablePools;
  static inline std::map<const Obstacle*, Pool*> peoplePools;
  static inline Pool* particlePool = nullptr;
  static inline Pool* arrorPool = nullptr;

  static void InitPools();
  static void InitObstaclePools();
  static void InitMovablePools();
  static void InitPeoplePools();
  static void InitParticlePool();
  static void InitArrorPool();

  static Pool* GetObstaclePool(const Obstacle* kind);
  static Pool* GetMovablePool(const MovableObject* kind);
  static Pool* GetPeoplePool(const Obstacle* kind);

  static void ReturnObstaclesToPool();
  static void ReturnMovablesToPool();
  static void ReturnPeopleToPool();
  static void ReturnParticleToPool();
  static void ReturnArrorToPool();
  // Obstacles, cars and pedestrians; particles and arrows stay as they are.
  static void ReturnEverythingToPool();

  static void DeleteObstaclePools();
  static void DeleteMovablesPools();
  static void DeletePeoplePools();
  static void DeleteParticlePool();
  static void DeleteArrorPool();
  static void ResetObstaclesSkinPools(bool withSpawn);

  static void Reset();  // forgets every pool (tests, scene teardown)
};
