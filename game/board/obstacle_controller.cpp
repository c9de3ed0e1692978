/*
 * Runs a board obstacle from placement to cleanup. Init places it and, if it moves, starts a
 * coroutine that takes the movable part through its list of steps and switches the blocking
 * collider as a step begins. A car's hit enters through ObstacleController::Collide, which turns
 * the travel direction into an animation trigger, a particle heading and a wobble axis.
 */
#include "game/board/obstacle_controller.h"

#include "game/board/blocking_box.h"
#include "game/board/wobble.h"

#include <cmath>

#include "data/board_placement.h"
#include "data/level_database.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "game/tween/tween.h"

using namespace engine;

namespace {
// Three decimals absorb noise such as 90.0002, so Collide can compare the yaw with whole right
// angles.
float RoundedYaw(const Vector3& euler) { return std::round(euler.y * 1e3f) / 1e3f; }
}  // namespace

// ---- hit animation and particle ----

void ObstacleCollisionAnimation::Awake() { animator = GetComponent<Animator>(); }

const char* ObstacleCollisionAnimation::TriggerFor(const Vector3& v) {
  const Vector3 axes[4] = {{0, 0, 1}, {-1, 0, 0}, {0, 0, -1}, {1, 0, 0}};
  for (int i = 0; i < 4; ++i)
    if (Vec3::Equal(v, axes[i])) return kTriggers[i];
  return nullptr;
}

void ObstacleCollisionAnimation::Collide(Vector3 direction) {
  const char* trigger = TriggerFor(direction);
  if (trigger && animator) animator->SetTrigger(trigger);
}

void ObstacleCollisionParticle::Awake() {
  if (particle) initialRotation = particle->transform()->localEulerAngles();
}

void ObstacleCollisionParticle::Collide(Vector3 rotation) {
  if (!particle) return;
  // Added to the rotation stored in Awake, not to the current one, so repeated hits don't
  // accumulate.
  if (changeRotation) particle->transform()->SetEulerAngles(rotation + initialRotation);
  particle->Play(true);
}

// ---- the obstacle ----


void ObstacleController::Init(const ObstacleData& obstacleData) {
  Place(obstacleData);
  // Move indexes the list right after wrapping, so an empty list must not reach it.
  if (isMoving && !movementData.empty()) StartCoroutine(Move());
  isTilting_ = false;
}

void ObstacleController::Disable() {
  isTilting_ = false;
  StopAllCoroutines();
}

bool ObstacleController::CarInBlockingBox() const { return ::CarInBlockingBox(transform(), blockingCollider); }

Routine ObstacleController::Move() {
  if (!enabled()) co_return;
  for (size_t i = 0;; ++i) {
    if (i >= movementData.size()) {
      // Checked at the start and on each wrap, not between steps.
      if (!enabled()) co_return;
      i = 0;
    }
    const MovementData step = movementData[i];
    // Only switching the box from off to on needs the wait.
    if (blockingCollider && !blockingCollider->enabled() && step.isInteractable) {
      // Never close onto a car: wait until the box is clear.
      while (CarInBlockingBox()) co_await WaitForSeconds(0.1);
    }
    if (movablePart) KDOLocalMove(movablePart, step.position, step.duration)->SetEasing(step.easeFunction);
    if (blockingCollider) blockingCollider->set_enabled(step.isInteractable);
    co_await WaitForSeconds(step.duration);
    // Gives up a frame even when the duration is zero, so the endless loop can't spin in place.
    co_await WaitForNextFrame();
  }
}

void ObstacleController::Collide(Vector3 d) {
  isTilting_ = true;
  const float yaw = RoundedYaw(EulerAngles());
  const float a = (yaw == 90.f || yaw == 270.f) ? 1.f : -1.f;
  const float b = (yaw == 180.f || yaw == 0.f) ? 1.f : -1.f;
  float h = 180.f;
  if (d.x == 1.f) {
    h = 90.f;
  } else if (d.x == -1.f) {
    h = 270.f;
  } else if (d.z == 1.f) {
    h = 0.f;
  }
  if (collisionAnimation) {
    // With yaw 0 and d (0, 0, 1), h is 0 and v is (0, 0, -1), which picks the 180 degree trigger.
    Vector3 v = Quat::Euler(Vector3(0, h, 0) - EulerAngles()) * Vector3(0, 0, -1);
    // Snap read-back noise so the axis comparison sees whole axes.
    v = {std::round(v.x * 1e4f) / 1e4f, std::round(v.y * 1e4f) / 1e4f, std::round(v.z * 1e4f) / 1e4f};
    collisionAnimation->Collide(v);
  }
  if (collisionParticle) collisionParticle->Collide({0, h, 0});
  // At yaw 0, d (0, 0, 1) gives (-1, 0, 0), and the half turn makes it (1, 0, 0).
  const Vector3 tilt = Quat::Euler(0, EulerAngles().y + 180.f, 0) * Vector3(d.z * a, 0, d.x * b);
  StartCoroutine(PlayWobble(collidablePart, tilt, Vec3::zero, &isTilting_));
}
