#pragma once
// Obstacles on the lot: placed from the level, wobbling when a car runs into them, and
// for some a movement loop that never closes onto a car.
#include <string>
#include <vector>

#include "data/level.h"
#include "game/board/placed_obstacle.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "kit/tween/ease.h"

namespace engine {
class Animator;
class BoxCollider;
class ParticleSystem;
class Transform;
}  // namespace engine

class ObstacleCollisionAnimation : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTriggers[4] = {"Collided Trigger", "Collided 90 Degrees Trigger",
                                               "Collided 180 Degrees Trigger", "Collided 270 Degrees Trigger"};
  engine::Animator* animator = nullptr;
  void Awake() override;
  // The trigger for the hit direction in the obstacle's frame; nullptr for none.
  static const char* TriggerFor(const engine::Vector3& v);
  void Collide(engine::Vector3 direction);
};

class ObstacleCollisionParticle : public engine::MonoBehaviour {
 public:
  engine::ParticleSystem* particle = nullptr;
  bool changeRotation = false;
  engine::Vector3 initialRotation{0, 0, 0};
  void Awake() override;
  void Collide(engine::Vector3 rotation);
};

class ObstacleController : public PlacedObstacle {
 public:
  struct MovementData {
    Ease::Type easeFunction = Ease::Type::Linear;
    float duration = 1.f;
    engine::Vector3 position{0, 0, 0};
    bool isInteractable = true;
    Ease::Type EaseFunction() const { return easeFunction; }
    float Duration() const { return duration; }
    const engine::Vector3& Position() const { return position; }
    bool IsInteractable() const { return isInteractable; }
  };

  engine::Transform* collidablePart = nullptr;
  ObstacleCollisionAnimation* collisionAnimation = nullptr;
  ObstacleCollisionParticle* collisionParticle = nullptr;
  bool isMoving = false;
  engine::Transform* movablePart = nullptr;
  engine::BoxCollider* blockingCollider = nullptr;
  std::vector<MovementData> movementData;


  void Init(const ObstacleData& obstacleData);
  void Disable();
  void Collide(engine::Vector3 direction);

  // Whether any car stands in the blocking box now.
  bool CarInBlockingBox() const;

 private:
  engine::Routine Move();
};
