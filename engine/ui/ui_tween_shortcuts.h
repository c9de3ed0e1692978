#pragma once
// UI shortcuts of the page tween library. Each
// targets the component it animates: it dies with it and PageTween::Kill(component) stops it.
#include "engine/anim/page_tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

Tween DoFade(CanvasGroup* group, float alpha, float duration);
Tween DoFade(Graphic* graphic, float alpha, float duration);  // images and texts
Tween DoColor(Graphic* graphic, Color color, float duration);
Tween DoAnchorPos(RectTransform* rect, Vector2 position, float duration);
Tween DoAnchorPosX(RectTransform* rect, float x, float duration);
Tween DoAnchorPosY(RectTransform* rect, float y, float duration);

}  // namespace engine
