#pragma once
// The level's pedestrian: walks its waypoints back and forth at two units a second, stops
// for cars, resumes the interrupted segment once the way is clear, and falls when a moving
// car runs into it, which loses the level.
#include <vector>

#include "data/level.h"
#include "game/board/placed_obstacle.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "kit/tween/tween_ref.h"

namespace engine {
class Animator;
class BoxCollider;
class Transform;
}  // namespace engine
class TweenCase;

class PeopleController : public PlacedObstacle {
 public:
  engine::Transform* collidablePart = nullptr;
  engine::BoxCollider* blockingCollider = nullptr;
  bool isPerson = false;
  bool isPersonStoped = false;
  bool isKnockDown = false;
  int _id = -1;
  engine::Animator* transAnimator = nullptr;
  std::vector<engine::Vector3> wayPos;
  // Held shared: the facility frees a case once it has finished or been killed.
  TweenRef personMove;
  // Set when the walk went on after a stop: the segment's end also resumes the walking
  // routine (one flag, not a callback added per stop, which would pile up and resume twice).
  bool resumeAtSegmentEnd = false;


  void Update() override;

  void Init(const ObstacleData& obstacleData);
  void Disable();
  void StopPersonMove();
  void KnockDown(engine::Vector3 carMoveDirection);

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
};

// Receives the fall animation's end event.
class PeopleAnimationDone : public engine::MonoBehaviour {
 public:
  void Awake() override;
  void DefeatAnimationDone() {}
};
