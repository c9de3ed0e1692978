#pragma once
// A car on the board: placing, the swipe's direction, motion per physics step, bumps,
// being hit, the shine and grey-out, running into a pedestrian, and the drive to the exit.
#include "data/level.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/render/material_property_block.h"
#include "game/render/game_shaders.h"

namespace engine {
class Animator;
class MeshRenderer;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

enum class FinishStage { WAITING = 0, MOVING_IN_PARKING = 1, ROTATING = 2, FINISHING = 3 };

class MovableController : public engine::MonoBehaviour {
 public:
  struct FinishSnap {
    FinishStage stage = FinishStage::WAITING;
    engine::Vector3 position{0, 0, 0};
    engine::Vector3 euler{0, 0, 0};
    engine::Vector3 finishPosition{0, 0, 0};
    int leftMoveTimes = 0;
    void Save(FinishStage s, const engine::Vector3& p, const engine::Vector3& e, int leftMove) {
      stage = s;
      position = p;
      euler = e;
      leftMoveTimes = leftMove;
    }
  };

  static constexpr const char* ALBEDO = GameShaders::kAlbedo;
  static constexpr const char* GRAYSCALE = GameShaders::kGrayscaleIntensity;
  // Looked up once for the class.
  static inline const int kAlbedoId = engine::Shader::PropertyToID(ALBEDO);
  static inline const int kGrayscaleId = engine::Shader::PropertyToID(GRAYSCALE);

  // Tuned on the car's template.
  float acceleration = 40.f;
  float maxSpeed = 18.f;
  engine::MeshRenderer* movableRenderer = nullptr;
  engine::Transform* collidablePart = nullptr;
  engine::Transform* animatorCar = nullptr;
  engine::ParticleSystem* exhaustParticle = nullptr;
  engine::ParticleSystem* hitParticle = nullptr;

  // Live state.
  float speed = 0.f;
  engine::Vector3 offset{0, 0, 0};
  engine::Vector3 movementDirection{0, 0, 0};
  engine::Rigidbody* rb = nullptr;
  engine::Animator* carAnimator = nullptr;
  bool isMoving = false;
  bool isMovingBackwards = false;
  bool isCollisionMovement = false;
  FinishSnap finishSnap;
  bool emojiShow = false;  // a bubble shown in this window of kEmojiWindow seconds
  float leftTime = 4.f;
  bool justOnRoad = false;

  bool IsTilting() const { return isTilting_; }
  bool IsWaitingForOtherCarToPass() const { return isWaiting_; }
  bool IsInteractable() const { return isInteractable_; }
  engine::Transform* Road() const { return road_; }
  void SetRoad(engine::Transform* road) { road_ = road; }
  bool IsFinishing() const { return isFinishing_; }
  const MovableObjectData& Data() const { return data_; }
  // The car kind's length in cells.
  int Length() const;

  engine::Vector3 Position() const;
  void SetPosition(const engine::Vector3& p);
  engine::Vector3 Euler() const;
  void SetEuler(const engine::Vector3& e);
  engine::Quaternion Rotation() const;
  engine::Vector3 ForwardPosition() const;
  engine::Vector3 BackPosition() const;
  // The front-left cell the car stands on now (a bump may have moved it from its designed one).
  Vector2Int CurrentCell() const;
  // The body renderer that takes the palette material (child 0 of child 0).
  engine::MeshRenderer* BodyRenderer() const;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& c) override;
  void OnTriggerEnter(engine::Collider* other) override;

  void Init(const MovableObjectData& data);
  void Disable();
  void SetInteractable(bool interactable);
  void TryMove(engine::Vector2 delta);
  void Collide(engine::Vector3 direction);
  void ThrowCarFinishAnimationEvent();

  // The exit route.
  void MoveToFinish(engine::Vector3 finishPosition, int leftMove);
  engine::Routine MoveToFinishRoutine(FinishSnap snap);
  engine::Routine IsOtherFinishingMovableClose();
  engine::Routine MoveToTarget(engine::Vector3 target);
  engine::Routine MoveInCircle();
  engine::Routine BeckwardsCircle();
  // After the trip: on along the heading until the main camera cannot see the car, then
  // hidden where it is (the car stays the level's until the level is destroyed).
  engine::Routine DriveOut(float drivingSpeed);
  static constexpr float kDriveOutSeconds = 4.f;  // hidden by then wherever it is
  // A box that holds the car, its roof and the guide arrow above it (world, axis-aligned).
  void Bounds(engine::Vector3& min, engine::Vector3& max) const;
  // Drawn at all: not shrunk away (hidden, or not yet bounced in).
  bool Shown() const;

  // The hint on this car: its shine, and a wobble toward board step `step` (its way out).
  void ShowHint(Vector2Int step);

  // Where a bump snaps the car: the cell it fully reached (ties to even).
  static engine::Vector3 SnapPosition(const engine::Vector3& position, const engine::Vector3& offset,
                                      const engine::Vector3& direction);

 private:
  engine::Routine Shine();
  // The tilt of a wobble for a push along world `direction`.
  engine::Vector3 WobbleTilt(engine::Vector3 direction);
  engine::Routine ChangeTint();
  engine::Routine CollisionMovement();
  void HitPedestrian(engine::Collider* other);
  void EnterRoad(engine::Collider* other);
  void ApplyBlock();

  MovableObjectData data_{};
  bool isTilting_ = false;
  bool isWaiting_ = false;
  bool isInteractable_ = true;
  bool isFinishing_ = false;
  engine::Transform* road_ = nullptr;
  engine::MaterialPropertyBlock propertyBlock_;
  engine::Vector4 albedo_{0, 0, 0, 0};
  float grayscale_ = 0.f;
  engine::GameObject* exhaustObject_ = nullptr;
  engine::Vector3 bodyRestPosition_{0, 0, 0};
  engine::Quaternion bodyRestRotation_{1, 0, 0, 0};
};

// Screen input on the board's full-screen element: a press on a car and a drag of more
// than 50 pixels sends it; a release over a prop taps it.
class DragData {
 public:
  MovableController* Movable = nullptr;
  engine::Vector2 PressPosition{0, 0};
};
