/*
 * Fits the scenery, curbs, roads and parking strips around a board of a given size. ComputeLayout
 * turns width and height into plain numbers; Init applies them at once, while NewLevelTransition
 * tweens towards them and fades the pattern's blend over several frames. The world positions of
 * the road ends are shared in the static EndPos, which Init fills straight away and the transition
 * fills road by road as the tweens finish. The two reference methods instead copy what another
 * environment currently shows.
 */
#include "game/level/environment_controller.h"

#include "game/level/environment_pole.h"

#include "data/level.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "game/tween/tween.h"

// EndPos is static and outlives any one component, so it is cleared through this registration.
UNPARK_STATIC_RESET(EnvironmentController, &EnvironmentController::Reset);

using namespace engine;

EnvironmentController::Layout EnvironmentController::ComputeLayout(int w, int h, bool transition) {
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  const float margin = transition ? 0.05f : 0.04f;
  Layout l;
  // Scenery stands 5 units off the lot: for a 6 x 12 board the top block is at z 17, the right one
  // at x 11 and the bottom one at z -5.
  l.topEnvironment = {0, 0, H + 5};
  l.rightEnvironment = {W + 5, 0, H};
  l.bottomEnvironment = {W, 0, -5};
  l.leftBorderZ = H / 2;
  l.topBorderX = W / 2;
  l.rightBorderZ = H / 2;
  l.bottomBorderX = W / 2;
  l.sideBorderScale = {H - 1.5f, 1, 1};
  l.endBorderScale = {W - 1.5f, 1, 1};
  l.topRoad = {-0.25f, 0, H + 0.25f};
  l.rightRoad = {W + 0.25f, 0, H + 0.25f};
  l.bottomRoad = {W + 0.25f, 0, -0.25f};
  l.bottomParking = {W + 0.25f, 0, 4.75f};
  l.middleParking = {-0.25f, 0.01f, 4.73f};
  l.topParking = {-0.25f, 0, H - 5 + 0.25f};
  l.bottomParkingScale = {W + 0.5f, 1, 5};
  // The origins of the outer strips lie H - 9.5 apart: at H 12 they are at 4.75 and 7.25, a gap of
  // 2.5, and the scale becomes 2.54. Starting at 4.73 spreads the extra 0.04 over both ends. Below
  // 10 rows the formula could turn negative (H 9 gives -0.46), so only the margin is left.
  l.middleParkingScale = {W + 0.5f, 1, h < 10 ? margin : H - 9.5f + margin};
  l.topParkingScale = {W + 0.5f, 1, 5};
  l.topRoadEndZ = (W + 0.5f) / 150.f;
  l.bottomRoadEndZ = (W + 0.5f) / 150.f;
  // The right road's end must stay where the right turn lands a car on the bottom road's
  // line for every board height, so this margin is not clamped for short boards.
  const float r = H - 9.5f + 0.05f;
  // Works out as (H + 0.55) / 150, so it stays positive even where r does not: H 12 gives 12.55 /
  // 150, while H 6 has r at -3.45 and still gives 6.55 / 150.
  l.rightRoadEndZ = (r + 10.f) / 150.f;
  // The strips reach 0.25 past both side edges and a tile holds three bays: this scale and
  // offset put a bay line on every column boundary, whatever the width.
  l.tiling = {(W + 0.5f) / 3.f, 1, 0.25f, 0};
  return l;
}

namespace {
void SetLocalZ(Transform* t, float z) {
  if (!t) return;
  Vector3 p = t->localPosition();
  t->SetLocalPosition({p.x, p.y, z});
}
// Keeps the border's own local x, which the layout does not compute, and puts it at local height
// 0.
void PlaceBorderZ(Transform* t, float z, const Vector3& scale) {
  if (!t) return;
  t->SetLocalPosition({t->localPosition().x, 0, z});
  t->SetLocalScale(scale);
}
void PlaceBorderX(Transform* t, float x, const Vector3& scale) {
  if (!t) return;
  t->SetLocalPosition({x, 0, t->localPosition().z});
  t->SetLocalScale(scale);
}
void Place(Transform* t, const Vector3& p) {
  if (t) t->SetPosition(p);
}
void PlaceScaled(Transform* t, const Vector3& p, const Vector3& s) {
  if (!t) return;
  t->SetPosition(p);
  t->SetLocalScale(s);
}
// An unset transform reads as the origin, which a caller cannot tell from a real point there.
Vector3 WorldOf(const Transform* t) { return t ? t->position() : Vector3(0.f); }
}  // namespace

// Reads world positions, so the roads and the end points' local z must be in place first; called
// earlier, it would store the ends of the previous layout.
void EnvironmentController::RefreshEndPos() {
  EndPos = {WorldOf(leftOutRoadEndPoint), WorldOf(bottomRoadEndPoint), WorldOf(rightRoadEndPoint),
            WorldOf(topRoadEndPoint)};
}

void EnvironmentController::SetBlend(float value) {
  if (parkingPatternMaterial) parkingPatternMaterial->SetFloat(BLEND_ID, value);
}

// Without a level nothing changes, EndPos included. With `clear` the blend is left at 1, the value
// from which the transition starts its fade.
void EnvironmentController::Init(const Level* level, bool clear) {
  if (!level) return;
  const Layout l = ComputeLayout(level->Size().x, level->Size().y, false);
  Place(topEnvironment, l.topEnvironment);
  Place(rightEnvironment, l.rightEnvironment);
  Place(bottomEnvironment, l.bottomEnvironment);
  PlaceBorderZ(leftBorder, l.leftBorderZ, l.sideBorderScale);
  PlaceBorderX(topBorder, l.topBorderX, l.endBorderScale);
  PlaceBorderZ(rightBorder, l.rightBorderZ, l.sideBorderScale);
  PlaceBorderX(bottomBorder, l.bottomBorderX, l.endBorderScale);
  Place(topRoad, l.topRoad);
  Place(rightRoad, l.rightRoad);
  Place(bottomRoad, l.bottomRoad);
  PlaceScaled(bottomParking, l.bottomParking, l.bottomParkingScale);
  PlaceScaled(middleParking, l.middleParking, l.middleParkingScale);
  PlaceScaled(topParking, l.topParking, l.topParkingScale);
  SetLocalZ(topRoadEndPoint, l.topRoadEndZ);
  SetLocalZ(bottomRoadEndPoint, l.bottomRoadEndZ);
  SetLocalZ(rightRoadEndPoint, l.rightRoadEndZ);
  RefreshEndPos();
  if (parkingPatternMaterial) parkingPatternMaterial->SetVector(TILING_ID, l.tiling);
  SetBlend(clear ? 1.f : 0.f);
}

void EnvironmentController::NewLevelTransition(const Level* level) {
  if (!level) return;
  const Layout l = ComputeLayout(level->Size().x, level->Size().y, true);
  constexpr float kTime = 0.5f;
  constexpr Ease::Type kEase = Ease::Type::SineInOut;
  // Hands back the tween so that the roads can attach a completion step; null for an unset
  // transform, which those callers test.
  auto move = [&](Transform* t, const Vector3& to) -> TweenCase* {
    return t ? KDOMove(t, to, kTime)->SetEasing(kEase) : nullptr;
  };
  auto localMove = [&](Transform* t, const Vector3& to) {
    if (t) KDOLocalMove(t, to, kTime)->SetEasing(kEase);
  };
  auto scale = [&](Transform* t, const Vector3& to) {
    if (t) KDOScale(t, to, kTime)->SetEasing(kEase);
  };
  move(topEnvironment, l.topEnvironment);
  move(rightEnvironment, l.rightEnvironment);
  move(bottomEnvironment, l.bottomEnvironment);
  // The kept coordinates are read now, when the transition starts.
  if (leftBorder) localMove(leftBorder, {leftBorder->localPosition().x, 0, l.leftBorderZ});
  if (topBorder) localMove(topBorder, {l.topBorderX, 0, topBorder->localPosition().z});
  if (rightBorder) localMove(rightBorder, {rightBorder->localPosition().x, 0, l.rightBorderZ});
  if (bottomBorder) localMove(bottomBorder, {l.bottomBorderX, 0, bottomBorder->localPosition().z});
  scale(leftBorder, l.sideBorderScale);
  scale(topBorder, l.endBorderScale);
  scale(rightBorder, l.sideBorderScale);
  scale(bottomBorder, l.endBorderScale);
  // Until a road arrives its entry holds zeros instead of the previous level's end.
  EndPos = {};
  // The completion steps run after this method has returned. They check the Ref because the
  // component may be gone by then, and they take z by value because `l` is a local.
  Ref<EnvironmentController> self(this);
  if (TweenCase* c = move(topRoad, l.topRoad)) {
    c->OnComplete([self, z = l.topRoadEndZ] {
      if (EnvironmentController* e = self.Get()) {
        // The offset is set before the world position is read, so the stored point reflects both
        // the road's new place and the new board's offset.
        SetLocalZ(e->topRoadEndPoint, z);
        EndPos[3] = WorldOf(e->topRoadEndPoint);
      }
    });
  }
  if (TweenCase* c = move(rightRoad, l.rightRoad)) {
    c->OnComplete([self, z = l.rightRoadEndZ] {
      if (EnvironmentController* e = self.Get()) {
        SetLocalZ(e->rightRoadEndPoint, z);
        EndPos[2] = WorldOf(e->rightRoadEndPoint);
      }
    });
  }
  if (TweenCase* c = move(bottomRoad, l.bottomRoad)) {
    c->OnComplete([self, z = l.bottomRoadEndZ] {
      if (EnvironmentController* e = self.Get()) {
        SetLocalZ(e->bottomRoadEndPoint, z);
        EndPos[1] = WorldOf(e->bottomRoadEndPoint);
        // The left-out road has no tween here; its end point is recorded when the bottom road
        // lands, with no new local z.
        EndPos[0] = WorldOf(e->leftOutRoadEndPoint);
      }
    });
  }
  move(bottomParking, l.bottomParking);
  move(middleParking, l.middleParking);
  move(topParking, l.topParking);
  scale(bottomParking, l.bottomParkingScale);
  scale(middleParking, l.middleParkingScale);
  scale(topParking, l.topParkingScale);
  // The tiling switches at once while the strips are still stretching, and the blend runs down to
  // 0 meanwhile. The fade lasts blendDuration and the moves kTime; changing one alone makes them
  // end at different moments.
  if (parkingPatternMaterial) parkingPatternMaterial->SetVector(TILING_ID, l.tiling);
  StartCoroutine(BlendRoutine(1.f, 0.f));
}

// Linear fade that adds the frame time before the first write. Over 0.5 s at 0.125 s a frame, 1 to
// 0 gives 0.75, 0.5, 0.25, then exactly `final`. A duration of 0 ends in the first pass, before
// the division.
Routine EnvironmentController::BlendRoutine(float initial, float final) {
  float t = 0.f;
  for (;;) {
    t += Time::deltaTime;
    if (t >= blendDuration) {
      SetBlend(final);
      co_return;
    }
    SetBlend(initial + (t / blendDuration) * (final - initial));
    co_await WaitForNextFrame();
  }
}

Vector3 EnvironmentController::GetFinishPosition(const Transform* roadTransform) const {
  // The null test matters: a null argument would otherwise equal an unset road. Null and unmatched
  // roads fall through to the left-out end.
  if (roadTransform && roadTransform == bottomRoad) return WorldOf(bottomRoadEndPoint);
  if (roadTransform && roadTransform == rightRoad) return WorldOf(rightRoadEndPoint);
  if (roadTransform && roadTransform == topRoad) return WorldOf(topRoadEndPoint);
  return WorldOf(leftOutRoadEndPoint);
}

// Borders are copied in local space, relative to their own parents, while parking strips take the
// reference's world position. Scale is local in both cases.
void EnvironmentController::InitFieldFromRefference(const EnvironmentController* r) {
  if (!r) return;
  auto copyLocal = [](Transform* to, const Transform* from) {
    if (!to || !from) return;
    to->SetLocalPosition(from->localPosition());
    to->SetLocalScale(from->localScale());
  };
  auto copyWorld = [](Transform* to, const Transform* from) {
    if (!to || !from) return;
    to->SetPosition(from->position());
    to->SetLocalScale(from->localScale());
  };
  copyLocal(leftBorder, r->leftBorder);
  copyLocal(topBorder, r->topBorder);
  copyLocal(rightBorder, r->rightBorder);
  copyLocal(bottomBorder, r->bottomBorder);
  copyWorld(bottomParking, r->bottomParking);
  copyWorld(middleParking, r->middleParking);
  copyWorld(topParking, r->topParking);
  // Tiling and blend are copied together so the pattern matches the strips' copied scale and the
  // reference's stage of the fade.
  if (parkingPatternMaterial && r->parkingPatternMaterial) {
    parkingPatternMaterial->SetVector(TILING_ID, r->parkingPatternMaterial->GetVector(TILING_ID));
    parkingPatternMaterial->SetFloat(BLEND_ID, r->parkingPatternMaterial->GetFloat(BLEND_ID));
  }
}

// Copies positions only: the end points' local z and EndPos are not written here.
void EnvironmentController::InitRoadsFromRefference(const EnvironmentController* r) {
  if (!r) return;
  auto copy = [](Transform* to, const Transform* from) {
    if (to && from) to->SetPosition(from->position());
  };
  copy(topEnvironment, r->topEnvironment);
  copy(rightEnvironment, r->rightEnvironment);
  copy(bottomEnvironment, r->bottomEnvironment);
  copy(topRoad, r->topRoad);
  copy(rightRoad, r->rightRoad);
  copy(bottomRoad, r->bottomRoad);
}

// Searches the children on each call, so nothing is cached. CameraController::FitToView frames the
// lot alone when this returns nothing.
std::optional<Vector3> EnvironmentController::BarrierPosition() const {
  if (const auto* pole = gameObject()->GetComponentInChildren<EnvironmentPole>()) return pole->transform()->position();
  return std::nullopt;
}
