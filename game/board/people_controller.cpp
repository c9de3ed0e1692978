/*
 * Drives a walker along the level's waypoints with two cooperating parts: a managed routine that
 * picks each segment and waits out its time, and a tween that moves the body. Init builds the path
 * and starts the routine; StopPersonMove pauses both parts, and Update waits for a clear blocking
 * box before calling GoOnPersonMove. After a stop the tween finishes its segment first and only
 * then wakes the routine, which keeps the two in step.
 */
#include "game/board/people_controller.h"

#include "game/board/blocking_box.h"

#include "data/board_placement.h"
#include "data/config_manager.h"
#include "data/level_database.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "game/board/board_flow.h"
#include "game/tween/tween.h"
#include "kit/core/routine_mgr.h"

using namespace engine;

namespace {
constexpr float kWalkSpeed = 2.f;
}  // namespace


void PeopleController::Init(const ObstacleData& obstacleData) {
  // An instant level load puts pooled objects back without Disable: the walk and path of an
  // earlier placement must not carry over (the old walk would go on driving this object and
  // the new path would be appended to the old one).
  ForgetWalk();
  Place(obstacleData);
  if (isPerson) {
    // Needs the rotation that Place has just set, so it must come second.
    CalculatePos();
    _id = RoutineMgr::Execute(PersonMove(), true);
  }
  isTilting_ = false;
}

void PeopleController::CalculatePos() {
  const Level* level = LevelFlow::CurrentLevel;
  if (!level) return;
  const Obstacle* kind = data_.Obstacle();
  const Vector2Int size = kind ? kind->Size() : Vector2Int{1, 1};
  // The offset again from the current rotation; waypoints take no per-heading correction.
  const Vector3 off = transform()->rotation() * Vector3(static_cast<float>(size.x), 0, -static_cast<float>(size.y)) * 0.5f;
  const float h = static_cast<float>(level->Size().y);
  // World z runs opposite to board y, hence h minus y. With a 1x1 footprint, no rotation and
  // height 10, the offset is (0.5, 0, -0.5) and waypoint (3, 4) becomes (3.5, 0, 5.5).
  for (const Vector2Int& w : level->WayPoints())
    wayPos.push_back({static_cast<float>(w.x) + off.x, off.y, h - static_cast<float>(w.y) + off.z});
}

float PeopleController::StartSegment(Vector3 from, Vector3 to) {
  const Vector3 d = to - from;
  const float length = glm::length(d);
  // Coinciding points give no direction, so the old heading stays and nothing is divided by zero.
  if (length >= 1e-5f) transform()->SetForward(d / length);
  const float time = length / kWalkSpeed;
  personMove = KDOMove(transform(), to, time)->Share();
  resumeAtSegmentEnd = false;
  Ref<PeopleController> self(this);
  TweenCase* mine = personMove.get();
  personMove->OnComplete([self, mine] {
    PeopleController* p = self.Get();
    // A completion counts only while its tween is still the held one; a replaced tween must not
    // clear its successor.
    if (!p || p->personMove.get() != mine) return;
    p->personMove.reset();
    if (p->resumeAtSegmentEnd) {
      p->resumeAtSegmentEnd = false;
      p->CorStart();
    }
  });
  return time;
}

Routine PeopleController::PersonMove() {
  if (!isPerson || wayPos.size() < 2) co_return;
  for (;;) {
    // The body waits itself (no nested routine), so the routine manager can pause it between segments.
    for (size_t i = 1; i < wayPos.size(); ++i) co_await WaitForSeconds(StartSegment(wayPos[i - 1], wayPos[i]));
    // The test comes before the decrement, so the way back starts at the second last point: three
    // waypoints give 0-1, 1-2, then 2-1, 1-0.
    for (size_t i = wayPos.size() - 1; i-- > 0;) co_await WaitForSeconds(StartSegment(wayPos[i + 1], wayPos[i]));
    co_await WaitForNextFrame();
  }
}

void PeopleController::StopPersonMove() {
  Transform* t = transform();
  for (int i = 0; i < t->childCount(); ++i) {
    GameObject* child = t->GetChild(i)->gameObject();
    if (child->activeSelf())
      if (auto* a = child->GetComponent<Animator>()) transAnimator = a;
  }
  CorPause();
  isPersonStoped = true;
  if (personMove) personMove->Pause();
  if (transAnimator) transAnimator->SetTrigger("Blocked");
}

bool PeopleController::CarInBlockingBox() const { return ::CarInBlockingBox(transform(), blockingCollider); }

void PeopleController::Update() {
  if (!isPerson || !isPersonStoped) return;
  if (isKnockDown || CarInBlockingBox()) return;
  Debug::Log("update physics no block");
  GoOnPersonMove();
  isPersonStoped = false;
}

void PeopleController::GoOnPersonMove() {
  if (transAnimator) transAnimator->SetTrigger("Move");
  // With no segment left to finish the routine goes on at once; otherwise it stays paused until
  // the tween completes.
  if (!personMove) {
    CorStart();
    return;
  }
  resumeAtSegmentEnd = true;
  personMove->Resume();
}

float PeopleController::FacingYaw(const Vector3& d) {
  // The casts drop fractions, so the direction must be a whole unit step along x or z: (0, 0, 1)
  // gives 180, (1, 0, 0) gives -90.
  const int z = static_cast<int>(d.z), x = static_cast<int>(d.x);
  if (z == -1) return 0.f;
  if (z == 1) return 180.f;
  return x == -1 ? 90.f : -90.f;
}

void PeopleController::KnockDown(Vector3 carMoveDirection) {
  isKnockDown = true;
  SetEulerAngles({0, FacingYaw(carMoveDirection), 0});
  if (transAnimator) transAnimator->SetTrigger("DefeatFall");
}

void PeopleController::CorStart() {
  if (_id >= 0) RoutineMgr::StartExecute(_id);
}
void PeopleController::CorPause() {
  if (_id >= 0) RoutineMgr::PauseExecute(_id);
}
void PeopleController::CorStop() {
  if (_id >= 0) RoutineMgr::StopExecute(_id);
  // -1 marks no routine and turns later CorStart and CorPause calls into no-ops.
  _id = -1;
}

void PeopleController::ForgetWalk() {
  if (transAnimator) transAnimator->set_enabled(true);
  isPersonStoped = false;
  isKnockDown = false;
  if (personMove) personMove->Kill();
  personMove = nullptr;
  CorStop();
  wayPos.clear();
}

void PeopleController::Disable() {
  // A wobble cut off by StopAllCoroutines cannot reach its own clearing of the flag.
  isTilting_ = false;
  if (isPerson) ForgetWalk();
  StopAllCoroutines();
}

void PeopleAnimationDone::Awake() {
  RegisterMessage("DefeatAnimationDone", [this](const std::string&) { DefeatAnimationDone(); });
}
