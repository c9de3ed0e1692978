#pragma once
// The level's pedestrian: walks its waypoints back and forth at two units a second, stops
// for cars, resumes the interrupted segment once the way is clear, and falls when a moving
// car runs into it, which loses the level.
#include <memory>
#include <vector>

#include "data/level.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine {
class Animator;
class BoxCollider;
class Transform;
}  // namespace engine
class TweenCase;

class PeopleController : public engine::MonoBehaviour {
 public:
  engine::Transform* collidablePart = nullptr;
  engine::BoxCollider* blockingCollider = nullptr;
  bool isPerson = false;
  bool isPersonStoped = false;
  bool isKnockDown = false;
  int _id = -1;
  engine::Vector3 offset{0, 0, 0};
  engine::Animator* transAnimator = nullptr;
  std::vector<engine::Vector3> wayPos;
  // Held shared: the facility frees a case once it has finished or been killed.
  std::shared_ptr<TweenCase> personMove;

  bool IsTilting() const { return isTilting_; }
  const ObstacleData& Data() const { return data_; }
  engine::Vector3 Position() const;
  void SetPosition(const engine::Vector3& p);
  engine::Vector3 EulerAngles() const;
  void SetEulerAngles(const engine::Vector3& e);
  engine::Quaternion Rotation() const;

  void Update() override;

  void Init(const ObstacleData& obstacleData);
  void Disable();
  void StopPersonMove();
  void KnockDown(engine::Vector3 carMoveDirection);
  void DelayFailed();

  void GoOnPersonMove();
  void CalculatePos();
  void CorStart();
  void CorPause();
  void CorStop();
  engine::Routine PersonMove();

  // Yaw that faces a car arriving along this travel direction.
  static float FacingYaw(const engine::Vector3& carMoveDirection);

 private:
  // Faces and starts the move of one path segment; answers its length in seconds.
  float StartSegment(engine::Vector3 from, engine::Vector3 to);
  bool CarInBlockingBox() const;
  // Stops the walk and its segment move and empties the path.
  void ForgetWalk();
  ObstacleData data_{};
  bool isTilting_ = false;
};

// Receives the fall animation's end event.
class PeopleAnimationDone : public engine::MonoBehaviour {
 public:
  void Awake() override;
  void DefeatAnimationDone() {}
};
