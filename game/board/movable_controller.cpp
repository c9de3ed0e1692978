/*
 * Runs one car from its placement on the board to its drive out past the exit. TryMove fixes a
 * direction, then FixedUpdate raises the speed and shifts the car until a contact takes over:
 * OnCollisionEnter snaps it to a cell and bounces it, while OnTriggerEnter either fails the level
 * or starts the exit route. The flags isMoving, isCollisionMovement and isFinishing_ decide which
 * of these may place the car, so a change to one must be checked against the others. On the exit
 * route coroutines set the position, but they still take their speed from FixedUpdate. Listeners
 * are told of the main steps through BoardEvents while the car's own code is still running.
 */
#include "game/board/movable_controller.h"

#include <algorithm>
#include <cmath>

#include "data/board_placement.h"
#include "data/level_database.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/particle_system.h"
#include "game/board/board_layers.h"
#include "game/board/people_controller.h"
#include "game/board/obstacle_controller.h"
#include "game/board/wobble.h"
#include "game/board/board_events.h"
#include "game/board/board_flow.h"
#include "game/tween/tween.h"

using namespace engine;

namespace {
// Length in seconds of the window that leftTime counts down; emojiShow is cleared each time it
// runs out.
constexpr float kEmojiWindow = 4.f;

}  // namespace

// ---- placing and properties ----

int MovableController::Length() const {
  // Without a car kind the length falls back to one cell, so callers that halve it still get a
  // usable number.
  const MovableObject* kind = data_.MovableObject();
  return kind ? kind->Size().y : 1;
}

Vector3 MovableController::Position() const { return transform()->position(); }
void MovableController::SetPosition(const Vector3& p) { transform()->SetPosition(p); }
Vector3 MovableController::Euler() const { return transform()->eulerAngles(); }
void MovableController::SetEuler(const Vector3& e) { transform()->SetEulerAngles(e); }
Quaternion MovableController::Rotation() const { return transform()->rotation(); }
// Half the length ahead of the pivot, which is taken to lie mid-car: a car of 3 cells has its nose
// 1.5 units along its heading. BackPosition mirrors this.
Vector3 MovableController::ForwardPosition() const {
  return Position() + transform()->forward() * (static_cast<float>(Length()) / 2.f);
}
Vector3 MovableController::BackPosition() const {
  return Position() - transform()->forward() * (static_cast<float>(Length()) / 2.f);
}

Vector2Int MovableController::CurrentCell() const {
  const int rows = LevelFlow::CurrentLevel ? LevelFlow::CurrentLevel->Size().y : 0;
  const MovableObject* kind = data_.MovableObject();
  // Where cell (0, 0) would put the pivot; the car's shift from there is its cell.
  const BoardPlacement origin = PlaceOnBoard(kind ? kind->Size() : Vector2Int{1, 1}, {0, 0}, data_.Angle(), rows);
  const Vector3 shift = Position() - origin.position;
  // One cell is one world unit, and rows grow toward -Z, hence the minus. A shift of (2.02, 0,
  // -0.98) from the origin gives column 2, row 1; the rounding absorbs small offsets left by
  // physics or a bounce.
  return {static_cast<int>(std::lround(shift.x)), static_cast<int>(std::lround(-shift.z))};
}

// Returns nullptr when the body has no mesh child or the mesh has no renderer; ApplyBlock then
// does nothing.
MeshRenderer* MovableController::BodyRenderer() const {
  Transform* body = transform()->GetChild(0);
  Transform* mesh = body ? body->GetChild(0) : nullptr;
  return mesh ? mesh->gameObject()->GetComponent<MeshRenderer>() : nullptr;
}

// Writes both values each time, because the shine and the grey-out share one block: setting only
// one of them would depend on what the block held before.
void MovableController::ApplyBlock() {
  if (!movableRenderer) return;
  propertyBlock_.SetVector(kAlbedoId, albedo_);
  propertyBlock_.SetFloat(kGrayscaleId, grayscale_);
  movableRenderer->SetPropertyBlock(propertyBlock_);
}

void MovableController::Awake() {
  leftTime = kEmojiWindow;
  isInteractable_ = true;
  // A renderer already assigned on the template wins; the lookup by child order is only the
  // fallback.
  if (!movableRenderer) movableRenderer = BodyRenderer();
  // Remembers the body's rest pose in local space before any throw animation can move it; Disable
  // puts it back.
  if (animatorCar) {
    bodyRestPosition_ = animatorCar->localPosition();
    bodyRestRotation_ = animatorCar->localRotation();
  }
}

void MovableController::Start() {
  rb = GetComponent<Rigidbody>();
  isCollisionMovement = false;
  isTilting_ = false;
  isWaiting_ = false;
}

// Places the car from its level data and resets motion, bounce, tint and route snapshot.
// LevelFlow::CurrentLevel has to be set first, because without it the row count passed to
// PlaceOnBoard is 0. The route flags isFinishing_ and justOnRoad are not touched here; Disable
// clears those.
void MovableController::Init(const MovableObjectData& data) {
  data_ = data;
  const MovableObject* kind = data.MovableObject();
  const BoardPlacement p = PlaceOnBoard(kind ? kind->Size() : Vector2Int{1, 1}, data.Position(), data.Angle(),
                                        LevelFlow::CurrentLevel ? LevelFlow::CurrentLevel->Size().y : 0);
  SetEuler({0, static_cast<float>(data.Angle()), 0});
  // Kept for SnapPosition, which subtracts it to get whole cell numbers and adds it back
  // afterwards.
  offset = p.offset;
  SetPosition(p.position);
  isMoving = false;
  speed = 0.f;
  isInteractable_ = true;
  movementDirection = Vec3::zero;
  grayscale_ = 0.f;
  ApplyBlock();
  isCollisionMovement = false;
  finishSnap = FinishSnap{};
}

// Takes the car out of play. The flags are cleared by hand because the routines stopped at the end
// will not reach the lines that would have cleared them, such as the end of CollisionMovement.
void MovableController::Disable() {
  isMoving = false;
  isFinishing_ = false;
  isCollisionMovement = false;
  isTilting_ = false;
  justOnRoad = false;
  leftTime = kEmojiWindow;
  if (carAnimator) {
    carAnimator->set_enabled(true);
    // The throw animation left the body where it landed; our animator does not restore the
    // pose by itself, so the body goes back to its rest pose inside the car (a world pose
    // would leave it away from the car once the car is placed again).
    if (animatorCar) {
      animatorCar->SetLocalPosition(bodyRestPosition_);
      animatorCar->SetLocalRotation(bodyRestRotation_);
    }
  }
  StopAllCoroutines();
}

// ---- input ----

void MovableController::TryMove(Vector2 delta) {
  // A car that is driving or still bouncing ignores the swipe. This also keeps movementDirection
  // constant while CollisionMovement reads it every frame.
  if (isMoving || isCollisionMovement) return;
  // A car at 90 or 270 degrees lies along X and uses the drag's x; at 0 or 180 it lies along Z and
  // uses y. The other component is ignored, so a slanted drag still gives a clean axis.
  const bool alongX = data_.Angle() % 180 != 0;
  const float used = alongX ? delta.x : delta.y;
  const Vector3 axis = alongX ? Vec3::right : Vec3::forward;
  // A negative or zero component picks the positive axis: at 90 degrees, delta.x = -60 gives +X
  // and delta.x = 60 gives -X.
  movementDirection = used <= 0.f ? axis : -axis;
  // The car does not turn round for a swipe; it reverses. This flag later picks the side of the
  // hit particle, the extra distance to the road and the kind of turn.
  isMovingBackwards = !Vec3::Equal(movementDirection, transform()->forward());
  speed = 0.f;
  isMoving = true;
  StartCoroutine(Shine());
  BoardEvents::Tell(*this, CarEvent::Started);
}

// ---- motion ----

void MovableController::FixedUpdate() {
  const float step = Time::fixedDeltaTime;
  // Counted before the isMoving check, so the emoji window also runs for standing cars.
  leftTime -= step;
  if (leftTime <= 0.f) {
    leftTime = kEmojiWindow;
    emojiShow = false;
  }
  if (!isMoving) return;
  // Speed is raised before the check below, so it keeps growing on the exit route, where the
  // coroutines use it. With the default 40 and 18, full speed is reached after 0.45 s.
  if (speed < maxSpeed) speed = std::min(speed + acceleration * step, maxSpeed);
  // From here a coroutine owns the position; moving the car here as well would add the two
  // movements together.
  if (isFinishing_ || isCollisionMovement) return;
  SetPosition(Position() + movementDirection * speed * step);
}

// Finds the cell for a bump. Taking a third of the direction off first pulls the result back, so
// the car must be more than five sixths into a cell to keep it: moving +X, 3.7 becomes 3.37 and
// snaps to 3, while 3.9 becomes 3.57 and snaps to 4. The height comes from the offset alone.
Vector3 MovableController::SnapPosition(const Vector3& position, const Vector3& offset, const Vector3& direction) {
  const float x = static_cast<float>(Mathf::RoundToInt(position.x - offset.x - direction.x / 3.f));
  const float z = static_cast<float>(Mathf::RoundToInt(position.z - offset.z - direction.z / 3.f));
  return Vector3(x, 0, z) + offset;
}

void MovableController::OnCollisionEnter(const Collision& c) {
  // Cars on the exit route, standing cars and cars not at full scale (still bouncing in, or shrunk
  // away by DriveOut) do not react to contacts.
  if (isFinishing_ || !Vec3::Equal(transform()->localScale(), Vec3::one) || !isMoving) return;
  GameObject* other = c.gameObject;
  if (!other) return;
  const bool obstacle = other->layer == BoardLayers::kObstacle;
  if (obstacle) {
    // The one that was run into wobbles unless it is already tilting. A car that is itself moving
    // is left out, as it handles the contact in its own callback.
    if (auto* o = other->GetComponent<ObstacleController>(); o && !o->IsTilting()) o->Collide(movementDirection);
  } else if (!(c.collider && c.collider->CompareTag("WorldSpaceButton"))) {
    if (auto* m = other->GetComponent<MovableController>(); m && !m->IsTilting() && !m->isMoving)
      m->Collide(movementDirection);
  }
  // Comes after the wobble on purpose: a further contact during the bounce still shakes what was
  // hit, but does not snap this car again or start a second bounce.
  if (isCollisionMovement) return;
  if (obstacle) {
    BoardEvents::Tell(*this, CarEvent::HitObstacle);
  } else {
    if (hitParticle) {
      Transform* t = hitParticle->transform();
      Vector3 lp = t->localPosition();
      // Puts the particle at the leading end. Taking the absolute value first makes this
      // repeatable, so the sign does not flip back on the next bump.
      lp.z = std::fabs(lp.z) * (isMovingBackwards ? -1.f : 1.f);
      t->SetLocalPosition(lp);
    }
    BoardEvents::Tell(*this, CarEvent::HitCar);
    if (hitParticle) hitParticle->Play();
  }
  if (rb) rb->velocity = Vec3::zero;
  Ref<MovableController> self(this);
  // isMoving stays true until the next fixed step, so other contacts of the same step still pass
  // the check at the top and wobble what they hit. isCollisionMovement already stops the driving
  // meanwhile. The Ref covers a car destroyed before the callback runs.
  Tween::NextFrame([self] {
    if (MovableController* m = self.Get()) m->isMoving = false;
  }, 1, false, TweenType::Fixed);
  // The snap must come before the bounce starts, because CollisionMovement takes its current
  // position as the place to return to.
  SetPosition(SnapPosition(Position(), offset, movementDirection));
  isCollisionMovement = true;
  StartCoroutine(CollisionMovement());
}

// Lunges about 0.3 units along the movement and returns, 0.075 s each way. A late frame can
// overshoot the lunge (0.09 s gives 0.36 units), so the way back starts from the position really
// reached, and the last line sets the snapped cell position exactly.
Routine MovableController::CollisionMovement() {
  const Vector3 p = Position();
  float elapsed = 0.f;
  for (;;) {
    co_await WaitForNextFrame();
    elapsed += Time::deltaTime;
    SetPosition(p + 0.3f * movementDirection * (elapsed / 0.075f));
    if (elapsed >= 0.075f) break;
  }
  const Vector3 q = Position();
  elapsed = 0.f;
  for (;;) {
    co_await WaitForNextFrame();
    elapsed += Time::deltaTime;
    if (elapsed >= 0.075f) break;
    SetPosition(q + (p - q) * (elapsed / 0.075f));
  }
  SetPosition(p);
  isCollisionMovement = false;
}

// ---- being hit ----

Vector3 MovableController::WobbleTilt(Vector3 direction) {
  const float yaw = std::round(Euler().y * 1e3f) / 1e3f;  // read-back noise must not change the axis
  // Signs for the two orientations: cars along X get a = 1, b = -1 and cars along Z the reverse.
  // For yaw 0 and a push of (0, 0, 1) the vector before the rotation is (-1, 0, 0).
  const float a = (yaw == 90.f || yaw == 270.f) ? 1.f : -1.f;
  const float b = (yaw == 180.f || yaw == 0.f) ? 1.f : -1.f;
  return Quat::Euler(0, Euler().y + 90.f, 0) * Vector3(direction.z * a, 0, direction.x * b);
}

// Callers check IsTilting first, so that two wobbles do not work on the same part. The flag is
// raised before the event, so listeners already see the car as tilting, and its address goes to
// the wobble routine.
void MovableController::Collide(Vector3 direction) {
  isTilting_ = true;
  BoardEvents::Tell(*this, CarEvent::Bumped);
  StartCoroutine(PlayWobble(collidablePart, WobbleTilt(direction), {0, 90, 0}, &isTilting_));
}

void MovableController::ShowHint(Vector2Int step) {
  // The shine plays even if the car is already wobbling; only the second wobble is skipped.
  StartCoroutine(Shine());
  if (isTilting_ || !collidablePart) return;  // already wobbling
  isTilting_ = true;
  // Row numbers grow toward -Z.
  const Vector3 direction(static_cast<float>(step.x), 0.f, static_cast<float>(-step.y));
  StartCoroutine(PlayWobble(collidablePart, WobbleTilt(direction), {0, 90, 0}, &isTilting_));
}

// ---- shine and grey-out ----

Routine MovableController::Shine() {
  const Vector4 lit(0.4f, 0.4f, 0.4f, 0.4f);
  struct Phase {
    Vector4 from, to;
    Ease::Type ease;
  };
  const Phase phases[2] = {{Vector4(0.f), lit, Ease::Type::SineOut}, {lit, Vector4(0.f), Ease::Type::SineIn}};
  for (const Phase& ph : phases) {
    float elapsed = 0.f;
    for (;;) {
      co_await WaitForNextFrame();
      elapsed += Time::deltaTime;
      albedo_ = ph.from + (ph.to - ph.from) * Ease::Interpolate(elapsed / 0.2f, ph.ease);
      ApplyBlock();
      if (elapsed >= 0.2f) break;
    }
  }
  albedo_ = Vector4(0.f);
  ApplyBlock();
}

void MovableController::SetInteractable(bool interactable) {
  // Setting the same value again must not start a new fade, which would begin from the opposite
  // tint.
  if (interactable == isInteractable_) return;
  isInteractable_ = interactable;
  StartCoroutine(ChangeTint());
}

Routine MovableController::ChangeTint() {
  float elapsed = 0.f;
  for (;;) {
    co_await WaitForNextFrame();
    elapsed += Time::deltaTime;
    // Reads the flag each frame instead of a copy: 0.25 s into the one-second fade the grey value
    // is 0.25 when switching off and 0.75 when switching on.
    grayscale_ = isInteractable_ ? 1.f - elapsed : elapsed;
    ApplyBlock();
    if (elapsed >= 1.f) break;
  }
}

// ---- triggers: pedestrians and roads ----

void MovableController::OnTriggerEnter(Collider* other) {
  if (!other) return;
  if (other->CompareTag("People")) {
    HitPedestrian(other);
  } else {
    // Any trigger not tagged "People" is treated as a road; EnterRoad's own checks turn away cars
    // that are not driving freely.
    EnterRoad(other);
  }
}

void MovableController::HitPedestrian(Collider* other) {
  auto* person = other->gameObject()->GetComponentInParent<PeopleController>();
  if (!person) return;
  // The person stops even when the car is standing or waiting in the queue; only a car that is
  // really driving goes on to fail the level. A car on its exit route still counts, since isMoving
  // stays true there.
  person->StopPersonMove();
  if (!isMoving || isWaiting_) return;
  person->KnockDown(movementDirection);
  // The first active child tells which figure is shown. The indices listed below are knocked down
  // without throwing the car; with no active child the index stays -1 and the car is thrown.
  int active = -1;
  Transform* pt = person->transform();
  for (int i = 0; i < pt->childCount(); ++i) {
    if (pt->GetChild(i)->gameObject()->activeSelf()) {
      active = i;
      break;
    }
  }
  const bool noThrow = active == 1 || active == 2 || active == 5 || active == 6 || active == 7;
  if (!noThrow) {
    Transform* body = transform()->GetChild(0);
    carAnimator = body ? body->gameObject()->GetComponent<Animator>() : nullptr;
    if (carAnimator) {
      const Vector3 f = transform()->forward();
      auto trunc = [](float v) { return static_cast<int>(v); };
      const int dx = trunc(movementDirection.x), fx = trunc(f.x);
      const int dz = trunc(movementDirection.z), fz = trunc(f.z);
      // Front when movement and heading agree on an axis, otherwise Back: moving (0, 0, -1) with
      // heading (0, 0, 1) gives dz = -1 and fz = 1, so the car was reversing.
      const bool forward = (std::abs(dx) == 1 && std::abs(fx) == 1 && dx == fx) ||
                           (std::abs(dz) == 1 && std::abs(fz) == 1 && dz == fz);
      carAnimator->SetTrigger(forward ? "Front" : "Back");
    }
  }
  GameFlow::canReSetLevel = false;
  isMoving = false;
  // Stops the drive, the shine and any exit route. It runs before the event, so a routine that a
  // listener starts on this car is not stopped along with them.
  StopAllCoroutines();
  // Both flow flags are set before HitPedestrian is told, so listeners already see the level as
  // failed.
  GameFlow::LevelFailed = true;
  isMoving = false;
  BoardEvents::Tell(*this, CarEvent::HitPedestrian);
}

void MovableController::ThrowCarFinishAnimationEvent() {
  // Switching the animator off holds the body where the throw left it. Disable switches it on
  // again and restores the rest pose.
  if (carAnimator) carAnimator->set_enabled(false);
}

void MovableController::EnterRoad(Collider* other) {
  if (!isMoving || isFinishing_ || isCollisionMovement) return;
  // Set first, so touching a second road trigger cannot start another route, and FixedUpdate stops
  // moving the car.
  isFinishing_ = true;
  road_ = other->transform();
  // Number of road legs still to drive: 1 from the left-out road, 2 from the bottom, 3 from the
  // right. Any other road, or one without a parent, counts as the top with 4. Leg index leftMove -
  // 1 matches the numbering of LevelFlow::ExitRoad.
  int leftMove = 4;
  if (Transform* parent = road_->parent()) {
    static const char* kNames[3] = {"LeftOutRoad", "BottomRoad", "RightRoad"};
    for (int i = 0; i < 3; ++i) {
      if (parent->Find(kNames[i]) == road_) {
        leftMove = i + 1;
        break;
      }
    }
  }
  exhaustParticle = nullptr;
  // The pool may have no trail left, so everything that uses the exhaust later checks for nullptr.
  exhaustObject_ = LevelFlow::TakeExhaust();
  if (exhaustObject_) {
    exhaustObject_->transform()->SetParent(transform(), false);
    exhaustObject_->transform()->SetLocalPosition(Vec3::zero);
    exhaustObject_->transform()->SetLocalRotation(Quat::identity);
    exhaustParticle = exhaustObject_->GetComponent<ParticleSystem>();
  }
  MoveToFinish(LevelFlow::ExitRoadEnd(leftMove - 1), leftMove);
  BoardEvents::Tell(*this, CarEvent::LeftLot);
}

// ---- the exit route ----

void MovableController::MoveToFinish(Vector3 finishPosition, int leftMove) {
  finishSnap.finishPosition = finishPosition;
  finishSnap.Save(FinishStage::WAITING, Position(), Euler(), leftMove);
  StartCoroutine(MoveToFinishRoutine(finishSnap));
}

// Drives the route as a chain of stages: wait for a gap, drive to the lot's edge, then alternate
// turns and road legs. Only the start stage comes from `snap`; the leg count is read from and
// saved to the member finishSnap. A car starting with leftMoveTimes 2 turns, drives leg 1, turns,
// drives leg 0, turns and is finished: one turn more than legs.
Routine MovableController::MoveToFinishRoutine(FinishSnap snap) {
  FinishStage stage = snap.stage;
  for (;;) {
    switch (stage) {
      case FinishStage::WAITING:
        co_await IsOtherFinishingMovableClose();
        stage = FinishStage::MOVING_IN_PARKING;
        break;
      case FinishStage::MOVING_IN_PARKING: {
        if (exhaustParticle) exhaustParticle->Play();
        const Vector3 p = Position();
        const Level* level = LevelFlow::CurrentLevel;
        const float w = level ? static_cast<float>(level->Size().x) : 0.f;
        const float h = level ? static_cast<float>(level->Size().y) : 0.f;
        // A reversing car goes 2.5 units further out, because its turn swings it round differently
        // from the forward arc. On a lot 8 rows deep, a car going +Z heads for z = 8 nose first
        // and z = 10.5 in reverse.
        const float back = isMovingBackwards ? 2.5f : 0.f;
        Vector3 target;
        if (Vec3::Equal(movementDirection, Vec3::forward)) {
          target = {p.x, 0, h + back};
        } else if (Vec3::Equal(movementDirection, Vec3::back)) {
          target = {p.x, 0, -back};
        } else if (Vec3::Equal(movementDirection, Vec3::right)) {
          target = {w + back, 0, p.z};
        } else {
          target = {-back, 0, p.z};
        }
        finishSnap.Save(FinishStage::MOVING_IN_PARKING, Position(), Euler(), finishSnap.leftMoveTimes);
        co_await MoveToTarget(target);
        stage = FinishStage::ROTATING;
        break;
      }
      case FinishStage::ROTATING:
        finishSnap.Save(FinishStage::ROTATING, Position(), Euler(), finishSnap.leftMoveTimes);
        if (isMovingBackwards) {
          co_await BeckwardsCircle();
        } else {
          co_await MoveInCircle();
        }
        stage = FinishStage::FINISHING;
        break;
      case FinishStage::FINISHING: {
        // This stage is entered once per leg, so the flag keeps OnTheRoad to one event per trip.
        if (!justOnRoad) {
          justOnRoad = true;
          BoardEvents::Tell(*this, CarEvent::OnTheRoad);
        }
        // After the first turn the car drives nose first, so later turns use MoveInCircle.
        isMovingBackwards = false;
        const int n = finishSnap.leftMoveTimes - 1;
        finishSnap.leftMoveTimes = n;
        if (n < 0) {
          if (exhaustObject_) exhaustObject_->SetActive(false);
          // Taken before Finished is told, so nothing a listener does to the speed changes the
          // drive out.
          const float drivingSpeed = std::max(speed, maxSpeed);
          BoardEvents::Tell(*this, CarEvent::Finished);
          if (exhaustParticle) exhaustParticle->Stop();
          isFinishing_ = false;
          // The finish stopped this car's routines (this one ends here): the drive out of
          // the picture is a routine of its own.
          if (gameObject()->activeInHierarchy()) StartCoroutine(DriveOut(drivingSpeed));
          co_return;
        }
        finishSnap.Save(FinishStage::FINISHING, Position(), Euler(), n);
        if (LevelFlow::Environment) road_ = LevelFlow::ExitRoad(n);
        co_await MoveToTarget(LevelFlow::ExitRoadEnd(n));
        stage = FinishStage::ROTATING;
        break;
      }
    }
  }
}

// Checks twice a second whether the road is free, and returns at once if it is. While isWaiting_
// is set, touching a pedestrian does not fail the level.
Routine MovableController::IsOtherFinishingMovableClose() {
  for (;;) {
    if (!LevelFlow::IsOtherFinishingMovableClose(this)) {
      isWaiting_ = false;
      co_return;
    }
    isWaiting_ = true;
    if (collidablePart) {
      const Vector3 l = collidablePart->localPosition();
      const Vector3 nudge = l + Vector3(0, 0, isMovingBackwards ? -0.3f : 0.3f);
      Ref<Transform> part(collidablePart);
      // Out and back take 0.15 s each, 0.3 s in all, which is less than the 0.5 s pause; the next
      // round therefore normally reads the rest position again and the nudges do not add up.
      KDOLocalMove(collidablePart, nudge, 0.15f)->SetEasing(Ease::Type::QuadOut)->OnComplete([part, l] {
        if (Transform* t = part.Get()) KDOLocalMove(t, l, 0.15f)->SetEasing(Ease::Type::SineInOut);
      });
    }
    BoardEvents::Tell(*this, CarEvent::Waiting);
    co_await WaitForSeconds(0.5);
  }
}

void MovableController::Bounds(Vector3& min, Vector3& max) const {
  constexpr float kHeight = 5.f;  // roof and the guide arrow above it
  // The same reach is used on X and Z, so the box does not depend on the heading: a car of 2 cells
  // reaches 1.5 units each way.
  const float reach = static_cast<float>(Length()) / 2.f + 0.5f;
  const Vector3 p = Position();
  min = {p.x - reach, p.y - 0.5f, p.z - reach};
  max = {p.x + reach, p.y + kHeight, p.z + reach};
}

bool MovableController::Shown() const {
  const Vector3 s = transform()->localScale();
  return gameObject()->activeInHierarchy() && (s.x != 0.f || s.y != 0.f || s.z != 0.f);
}

// Drives straight on until the camera no longer sees the box, for at most kDriveOutSeconds.
// Without a main camera the car is hidden at once. Hiding by zero scale makes Shown return false
// and OnCollisionEnter ignore the car, while the object itself stays active.
Routine MovableController::DriveOut(float drivingSpeed) {
  auto seen = [this] {
    const Camera* cam = Camera::main();
    Vector3 min, max;
    Bounds(min, max);
    return cam && cam->MaySee(min, max);
  };
  float left = kDriveOutSeconds;
  while (seen() && left > 0.f) {
    co_await WaitForNextFrame();
    SetPosition(Position() + transform()->forward() * (drivingSpeed * Time::deltaTime));
    left -= Time::deltaTime;
  }
  transform()->SetLocalScale(Vec3::zero);
}

Routine MovableController::MoveToTarget(Vector3 target) {
  for (;;) {
    co_await WaitForNextFrame();
    const Vector3 p = Position();
    // The speed is read each frame, so a car still accelerating speeds up on the way. MoveTowards
    // stops at the target, so a long frame cannot overshoot it.
    SetPosition(Vec3::MoveTowards(p, target, speed * Time::deltaTime));
    if (Vec3::Distance(Position(), target) <= 0.001f) co_return;
  }
}

// Turns the car 90 degrees to the right on an arc of radius 2.5 at the speed it has when the turn
// starts. From yaw 0 it ends 2.5 units ahead and 2.5 to the right, at yaw 90.
Routine MovableController::MoveInCircle() {
  constexpr float kRadius = 2.5f;
  const float y0 = Euler().y;
  // 3.926991 is the quarter arc, 2.5 * pi / 2; at speed 18 the turn takes about 0.22 s. The lower
  // limit on speed avoids dividing by zero.
  const float duration = 3.926991f / std::max(speed, 1e-3f);
  const float omega = 90.f / duration;
  auto place = [&](float aDeg, const Vector3& c) {
    const float a = aDeg * Mathf::Deg2Rad;
    SetPosition(c + kRadius * Vector3(std::cos(a + Mathf::PI), 0, std::sin(a)));
    SetEuler({0, aDeg, 0});
  };
  const float y0r = y0 * Mathf::Deg2Rad;
  const Vector3 c = Position() - kRadius * Vector3(std::cos(y0r + Mathf::PI), 0, std::sin(y0r));
  // The frame the turn starts on only sets it up.
  float t = 0.f;
  for (;;) {
    co_await WaitForNextFrame();
    t += Time::deltaTime;
    place(y0 + omega * t, c);
    if (t >= duration) break;
  }
  // The last frame usually runs past the end; the exact quarter turn keeps the next leg straight
  // and errors from adding up over several turns.
  place(y0 + 90.f, c);
}

// Turns a reversing car in two arcs of 45 degrees: it backs up while braking to a stop, then pulls
// away forward with the yaw still falling, so yaw 90 goes through 45 to 0.
Routine MovableController::BeckwardsCircle() {
  constexpr float A = 400.f;
  const float v = std::max(speed, 1e-3f);
  // T is the time to brake from v to zero at A, and D the distance covered. R is chosen so that D
  // spans 45 degrees (D / R = pi / 4). At speed 18, T is 0.045 s, D is 0.405 and R about 0.52.
  const float T = v / A;
  const float D = A * T * T / 2.f;
  const float R = 4.f * D / Mathf::PI;
  const float theta0 = Euler().y * Mathf::Deg2Rad;
  const Vector3 c1 = Position() - R * Vector3(std::cos(theta0 + Mathf::PI), 0, std::sin(theta0));
  auto placeFirst = [&](float theta) {
    SetPosition(c1 + R * Vector3(std::cos(theta + Mathf::PI), 0, std::sin(theta)));
    SetEuler({0, theta * Mathf::Rad2Deg, 0});
  };
  float t = 0.f;
  for (;;) {
    co_await WaitForNextFrame();
    t += Time::deltaTime;
    placeFirst(theta0 - (v * t - A * t * t / 2.f) / R);
    if (t >= T) break;
  }
  const float theta1 = theta0 - D / R;
  // Sets the exact middle pose. Past T the braking formula would count the distance down again,
  // and the second circle's centre is derived from this position.
  placeFirst(theta1);
  // The second centre lies on the opposite side of the car, so the same falling angle now moves it
  // forward instead of back.
  const Vector3 c2 = Position() - R * Vector3(std::cos(theta1), 0, std::sin(theta1 + Mathf::PI));
  auto placeSecond = [&](float theta) {
    SetPosition(c2 + R * Vector3(std::cos(theta), 0, std::sin(theta + Mathf::PI)));
    SetEuler({0, theta * Mathf::Rad2Deg, 0});
  };
  t = 0.f;
  for (;;) {
    co_await WaitForNextFrame();
    t += Time::deltaTime;
    // Leaves before placing a late frame; the line after the loop sets the exact end pose.
    if (t >= T) break;
    placeSecond(theta1 - A * t * t / 2.f / R);
  }
  placeSecond(theta1 - D / R);
}
