/*
 * Each shortcut picks a transform channel and forwards to PageTween::To, returning its handle so
 * that callers can chain settings.
 */
#include "engine/anim/tween_shortcuts.h"

namespace engine {

Tween DoScale(Transform* t, Vector3 to, float duration) {
  return PageTween::To(t, TweenChannel::LocalScale, to, duration);
}
// One factor goes to all three axes, so uneven starting proportions end up uniform.
Tween DoScale(Transform* t, float to, float duration) { return DoScale(t, Vector3{to, to, to}, duration); }
Tween DoMove(Transform* t, Vector3 to, float duration) { return PageTween::To(t, TweenChannel::Position, to, duration); }
Tween DoLocalMove(Transform* t, Vector3 to, float duration) {
  return PageTween::To(t, TweenChannel::LocalPosition, to, duration);
}
Tween DoLocalRotate(Transform* t, Vector3 eulerDegrees, float duration) {
  return PageTween::To(t, TweenChannel::LocalEulerAngles, eulerDegrees, duration);
}

}  // namespace engine
