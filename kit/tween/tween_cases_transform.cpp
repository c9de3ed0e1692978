#include "kit/tween/tween_cases_transform.h"

#include <cmath>

namespace Mathf = engine::Mathf;
using engine::Transform;
using engine::Vector3;
using tween_detail::LerpUnclamped;

// The base receives the last point as its result, or a zero vector for an empty list, which the
// body then replaces with the start so that completing leaves the target where it began.
TweenCaseTransfomDoPath::TweenCaseTransfomDoPath(Transform* target, std::vector<Vector3> points)
    : TweenCaseFunction(target, target ? target->position() : Vector3(0.f), points.empty() ? Vector3(0.f) : points.back()) {
  path.reserve(points.size() + 1);
  path.push_back(startValue);
  for (const Vector3& p : points) path.push_back(p);
  if (points.empty()) resultValue = startValue;
  float total = 0.f;
  for (size_t i = 1; i < path.size(); ++i) {
    total += glm::length(path[i] - path[i - 1]);
    // `ends_[i]` closes the segment from `path[i]` to `path[i + 1]`, so it has one entry fewer
    // than `path`; segment lengths 3 and 1 give {3, 4}.
    ends_.push_back(total);
  }
}

// With ends {3, 4} and state 0.9, distance is 3.6, which falls in segment 1 at local (3.6 - 3) / 1
// = 0.6.
void TweenCaseTransfomDoPath::Invoke() {
  Transform* t = tweenObject.Get();
  if (!t || ends_.empty()) return;
  const float total = ends_.back();
  // All points coincide, so there is no length to share out.
  if (total <= 0.f) {
    t->SetPosition(resultValue);
    return;
  }
  const float distance = Mathf::Clamp01(state) * total;
  size_t segment = 0;
  while (segment + 1 < ends_.size() && distance > ends_[segment]) ++segment;
  const float begin = segment == 0 ? 0.f : ends_[segment - 1];
  const float length = ends_[segment] - begin;
  // A zero-length segment counts as finished, which avoids dividing by zero.
  const float local = length > 0.f ? (distance - begin) / length : 1.f;
  t->SetPosition(LerpUnclamped(path[segment], path[segment + 1], Interpolate(local)));
}

void TweenCaseTransfomDoPath::DefaultComplete() {
  if (Transform* t = tweenObject.Get()) t->SetPosition(resultValue);
}

TweenCaseTransfomPushScale::TweenCaseTransfomPushScale(Transform* target, Vector3 first, Vector3 second, float t1,
                                                       float t2, Ease::Type e1, Ease::Type e2)
    : TweenCaseFunction(target, target ? target->localScale() : Vector3(1.f), second),
      firstScale(first),
      secondScale(second),
      firstTime(t1),
      secondTime(t2),
      firstEase(Ease::GetFunction(e1)),
      secondEase(Ease::GetFunction(e2)) {}

// Each step uses its own easing, not Interpolate. With times 0.2 and 0.3, state 0.6 gives elapsed
// 0.3 and k = 0.1 / 0.3, about 0.33. A zero `firstTime` goes straight to the second branch, so the
// first division is not reached.
void TweenCaseTransfomPushScale::Invoke() {
  Transform* t = tweenObject.Get();
  if (!t) return;
  const float elapsed = state * (firstTime + secondTime);
  if (elapsed < firstTime) {
    t->SetLocalScale(LerpUnclamped(startValue, firstScale, firstEase(elapsed / firstTime)));
  } else {
    const float k = secondTime > 0.f ? (elapsed - firstTime) / secondTime : 1.f;
    t->SetLocalScale(LerpUnclamped(firstScale, secondScale, secondEase(Mathf::Clamp01(k))));
  }
}

void TweenCaseTransfomPushScale::DefaultComplete() {
  if (Transform* t = tweenObject.Get()) t->SetLocalScale(secondScale);
}

TweenCaseTransfomLookAt::TweenCaseTransfomLookAt(Transform* target, Vector3 point)
    : TweenCaseFunction(target, target ? target->position() + target->forward() : point, point) {}

void TweenCaseTransfomLookAt::Invoke() {
  if (Transform* t = tweenObject.Get()) t->LookAt(LerpUnclamped(startValue, resultValue, Interpolate(state)), engine::Vec3::up);
}

void TweenCaseTransfomLookAt::DefaultComplete() {
  if (Transform* t = tweenObject.Get()) t->LookAt(resultValue, engine::Vec3::up);
}

namespace {
// The Z angle (degrees) at which the chosen axis points from `from` toward `to`.
float AngleToward(const Vector3& from, const Vector3& to, LookAtType type) {
  const float angle = std::atan2(to.y - from.y, to.x - from.x) * Mathf::Rad2Deg;
  // An unrotated up axis already points at 90 degrees, hence the offset: a point at 45 degrees
  // needs Z = 45 for Right and -45 for Up or Forward.
  return type == LookAtType::Right ? angle : angle - 90.f;
}
}  // namespace

TweenCaseTransfomLookAt2D::TweenCaseTransfomLookAt2D(Transform* target, Vector3 point, LookAtType type)
    : TweenCaseFunction(target, target ? target->eulerAngles().z : 0.f, 0.f) {
  // Storing start plus the signed difference keeps a plain float blend on the short way round:
  // from 350 toward 10 the result is 370, not 10.
  if (target) resultValue = startValue + Mathf::DeltaAngle(startValue, AngleToward(target->position(), point, type));
}

// X and Y are read afresh on each call, so just Z is overwritten.
void TweenCaseTransfomLookAt2D::Apply(float z) {
  Transform* t = tweenObject.Get();
  if (!t) return;
  Vector3 e = t->eulerAngles();
  e.z = z;
  t->SetEulerAngles(e);
}

void TweenCaseTransfomLookAt2D::Invoke() { Apply(LerpUnclamped(startValue, resultValue, Interpolate(state))); }
void TweenCaseTransfomLookAt2D::DefaultComplete() { Apply(resultValue); }
