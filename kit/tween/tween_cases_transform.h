#pragma once
// Tween cases on a transform: position, rotation and scale, whole or one axis, plus a
// path, a two-step scale push and look-at turns.
#include <vector>

#include "engine/core/transform.h"
#include "kit/tween/tween_case_function.h"

namespace tween_detail {
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using PositionAccess = MemberAccess<Transform, Vector3, &Transform::position, &Transform::SetPosition>;
using LocalPositionAccess = MemberAccess<Transform, Vector3, &Transform::localPosition, &Transform::SetLocalPosition>;
using ScaleAccess = MemberAccess<Transform, Vector3, &Transform::localScale, &Transform::SetLocalScale>;
using RotationAccess = MemberAccess<Transform, Quaternion, &Transform::rotation, &Transform::SetRotation>;
using LocalRotationAccess = MemberAccess<Transform, Quaternion, &Transform::localRotation, &Transform::SetLocalRotation>;
using EulerAccess = MemberAccess<Transform, Vector3, &Transform::eulerAngles, &Transform::SetEulerAngles>;
using LocalEulerAccess = MemberAccess<Transform, Vector3, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles>;
}  // namespace tween_detail

using TweenCaseTransfomPosition = TweenCaseProperty<tween_detail::PositionAccess>;
using TweenCaseTransfomPositionX = TweenCaseProperty<tween_detail::AxisAccess<tween_detail::PositionAccess, 0>>;
using TweenCaseTransfomPositionY = TweenCaseProperty<tween_detail::AxisAccess<tween_detail::PositionAccess, 1>>;
using TweenCaseTransfomPositionZ = TweenCaseProperty<tween_detail::AxisAccess<tween_detail::PositionAccess, 2>>;
using TweenCaseTransfomLocalMove = TweenCaseProperty<tween_detail::LocalPositionAccess>;
using TweenCaseTransfomLocalPositionX = TweenCaseProperty<tween_detail::AxisAccess<tween_detail::LocalPositionAccess, 0>>;
using TweenCaseTransfomLocalPositionY = TweenCaseProperty<tween_detail::AxisAccess<tween_detail::LocalPositionAccess, 1>>;
using TweenCaseTransfomLocalPositionZ = TweenCaseProperty<tween_detail::AxisAccess<tween_detail::LocalPositionAccess, 2>>;
using TweenCaseTransfomScale = TweenCaseProperty<tween_detail::ScaleAccess>;
using TweenCaseTransfomScaleX = TweenCaseProperty<tween_detail::AxisAccess<tween_detail::ScaleAccess, 0>>;
using TweenCaseTransfomScaleY = TweenCaseProperty<tween_detail::AxisAccess<tween_detail::ScaleAccess, 1>>;
using TweenCaseTransfomScaleZ = TweenCaseProperty<tween_detail::AxisAccess<tween_detail::ScaleAccess, 2>>;
// The angle forms interpolate Euler degrees (so they can turn past 180 degrees).
using TweenCaseTransfomRotateAngle = TweenCaseProperty<tween_detail::EulerAccess>;
using TweenCaseTransfomRotateQuaternion = TweenCaseProperty<tween_detail::RotationAccess>;
using TweenCaseTransfomLocalRotate = TweenCaseProperty<tween_detail::LocalRotationAccess>;
using TweenCaseTransfomLocalRotateAngle = TweenCaseProperty<tween_detail::LocalEulerAccess>;

// World position along the polyline start -> points[0] -> points[1] ...: progress is
// shared out by segment length and the easing applies inside each segment.
class TweenCaseTransfomDoPath : public TweenCaseFunction<engine::Transform, engine::Vector3> {
 public:
  TweenCaseTransfomDoPath(engine::Transform* target, std::vector<engine::Vector3> points);
  void Invoke() override;
  void DefaultComplete() override;

  std::vector<engine::Vector3> path;  // start, then the points

 private:
  std::vector<float> ends_;  // cumulative length at the end of each segment
};

// Local scale to `firstScale` in `firstTime`, then to `secondScale` in `secondTime`.
class TweenCaseTransfomPushScale : public TweenCaseFunction<engine::Transform, engine::Vector3> {
 public:
  TweenCaseTransfomPushScale(engine::Transform* target, engine::Vector3 firstScale, engine::Vector3 secondScale,
                             float firstTime, float secondTime, Ease::Type firstEase, Ease::Type secondEase);
  void Invoke() override;
  void DefaultComplete() override;

  engine::Vector3 firstScale, secondScale;
  float firstTime, secondTime;
  Ease::Function firstEase, secondEase;
};

// Looks at a point that moves from the point ahead of the transform to `point`; up = +Y.
class TweenCaseTransfomLookAt : public TweenCaseFunction<engine::Transform, engine::Vector3> {
 public:
  TweenCaseTransfomLookAt(engine::Transform* target, engine::Vector3 point);
  void Invoke() override;
  void DefaultComplete() override;
};

// Which local axis a 2D look-at turns toward the point. Forward counts as the sprite's
// up, as in top-down art.
enum class LookAtType { Up, Right, Forward };

// Turns about Z (shortest way) so that the chosen axis points at a point in the XY plane.
class TweenCaseTransfomLookAt2D : public TweenCaseFunction<engine::Transform, float> {
 public:
  TweenCaseTransfomLookAt2D(engine::Transform* target, engine::Vector3 point, LookAtType type);
  void Invoke() override;
  void DefaultComplete() override;

 private:
  void Apply(float z);
};
