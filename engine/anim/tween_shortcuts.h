#pragma once
// Transform shortcuts of the page tween library; each targets its transform, so it dies
// with it and PageTween::Kill(transform) stops it.
#include "engine/anim/page_tween.h"
#include "engine/core/transform.h"

namespace engine {

Tween DoScale(Transform* t, Vector3 to, float duration);
Tween DoScale(Transform* t, float to, float duration);
Tween DoMove(Transform* t, Vector3 to, float duration);       // world position
Tween DoLocalMove(Transform* t, Vector3 to, float duration);
Tween DoLocalRotate(Transform* t, Vector3 eulerDegrees, float duration);

}  // namespace engine
