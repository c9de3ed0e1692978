/*
 * Builds tweens that drive one UI property from its current value to a given one. Each shortcut
 * rejects a null target through Missing, wraps the target in a Ref for the getter and setter, and
 * hands both to PageTween::To with the component set as the tween's target.
 */
#include "engine/ui/ui_tween_shortcuts.h"

#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {
// Getters and setters capture checked references, so a tween that outlives its target
// (inside a sequence) reads and writes nothing.
template <class T>
bool Missing(T* target) {
  // A null target logs an error and the caller returns an empty Tween, so the mistake shows in the
  // log while the code goes on.
  if (target) return false;
  Debug::LogError("[Tween]: no target to tween");
  return true;
}
}  // namespace

Tween DoFade(CanvasGroup* group, float alpha, float duration) {
  if (Missing(group)) return {};
  Ref<CanvasGroup> g(group);
  return PageTween::To([g] { return g ? g->alpha : 0.f; }, [g](float v) { if (g) g->alpha = v; }, alpha, duration)
      .SetTarget(group);
}

Tween DoFade(Graphic* graphic, float alpha, float duration) {
  if (Missing(graphic)) return {};
  Ref<Graphic> g(graphic);
  // Writes alpha alone, so the red, green and blue set elsewhere meanwhile are kept. DoColor
  // writes all four channels and would compete with this fade.
  return PageTween::To([g] { return g ? g->color.a : 0.f; }, [g](float v) { if (g) g->color.a = v; }, alpha, duration)
      .SetTarget(graphic);
}

Tween DoColor(Graphic* graphic, Color color, float duration) {
  if (Missing(graphic)) return {};
  Ref<Graphic> g(graphic);
  return PageTween::To([g] { return g ? g->color : Color{}; }, [g](Color c) { if (g) g->color = c; }, color, duration)
      .SetTarget(graphic);
}

Tween DoAnchorPos(RectTransform* rect, Vector2 position, float duration) {
  if (Missing(rect)) return {};
  Ref<RectTransform> r(rect);
  return PageTween::To([r] { return r ? r->anchoredPosition() : Vector2{0}; },
                       [r](Vector2 p) { if (r) r->SetAnchoredPosition(p); }, position, duration)
      .SetTarget(rect);
}

Tween DoAnchorPosX(RectTransform* rect, float x, float duration) {
  if (Missing(rect)) return {};
  Ref<RectTransform> r(rect);
  // The setter reads y afresh at every step, so an X and a Y tween can run on the same rect
  // together.
  return PageTween::To([r] { return r ? r->anchoredPosition().x : 0.f; },
                       [r](float v) { if (r) r->SetAnchoredPosition({v, r->anchoredPosition().y}); }, x, duration)
      .SetTarget(rect);
}

Tween DoAnchorPosY(RectTransform* rect, float y, float duration) {
  if (Missing(rect)) return {};
  Ref<RectTransform> r(rect);
  return PageTween::To([r] { return r ? r->anchoredPosition().y : 0.f; },
                       [r](float v) { if (r) r->SetAnchoredPosition({r->anchoredPosition().x, v}); }, y, duration)
      .SetTarget(rect);
}

}  // namespace engine
