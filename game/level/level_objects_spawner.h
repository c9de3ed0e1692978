#pragma once
// Puts the current level's cars, obstacles and pedestrian on the board from the pools,
// and takes them off again with the "bounce" animations.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

class MovableController;
class ObstacleController;
class PeopleController;
namespace engine {
class GameObject;
}

class LevelObjectsSpawner : public engine::MonoBehaviour {
 public:
  static inline std::vector<MovableController*> movables;
  static inline std::vector<ObstacleController*> obstacles;
  static inline std::vector<PeopleController*> peoples;

  void Awake() override;

  static int MovablesCount() { return static_cast<int>(movables.size()); }
  static bool IsMovablesEmpty() { return movables.empty(); }
  static MovableController* GetCar(int index);

  static void SetInteractables(MovableController* interactableCar);
  static void ResetInteractables();

  static void SpawnObstacles(bool scaled);
  static void SpawnPeople(bool scaled);
  static void SpawnCars(bool scaled);
  static void SpawnCarsLeftStepsRetry(bool scaled);

  static void RemoveCar(MovableController* movable);
  static void DisableMovables();
  // Cars of this level that already left (off the list, still the level's) stop driving out
  // and are hidden at once: a replay or retry shows nothing of the earlier attempt.
  static void HideFinishedCars();
  static void DisablePeople();
  static void ChangePeopleSkin(int skinID);
  static void ChangeParticleSkin(int skinID) { (void)skinID; }

  static engine::Routine SpawnBounceCars();
  static engine::Routine HideBounceCars();
  static engine::Routine HideBounceCarsLeftStepsReTry();
  static engine::Routine SpawnBounceCarsLeftStepsRetry();
  static engine::Routine SpawnBounceObstacles();
  static engine::Routine HideBounceObstacles();
  static engine::Routine SpawnBouncePeople();
  static engine::Routine HideBouncePeople();

  // Spacing between two objects of a bounce routine handling n objects.
  static float SpawnSpacing(int n);
  static float HideCarSpacing(int n);

  // The two bounce shapes on an object's scale; `done` runs when a bounce-out has finished.
  static void BounceIn(engine::GameObject* go);
  static void BounceOut(engine::GameObject* go, void (*finish)(engine::GameObject*));

  static void Reset();
};
