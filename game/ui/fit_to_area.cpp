/*
 * Takes the parent's rectangle through Fit into ScaleFor and sets the result as the panel's local
 * scale.
 */
#include "game/ui/fit_to_area.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

float FitToArea::ScaleFor(Vector2 size, Vector2 padding, Vector2 area) {
  const Vector2 need = size + padding * 2.f;
  float scale = 1.f;
  // The tighter side wins: a need of 1000 by 1000 in an area of 500 by 2000 gives 0.5.
  if (need.x > 0.f) scale = std::min(scale, area.x / need.x);
  if (need.y > 0.f) scale = std::min(scale, area.y / need.y);
  return std::max(scale, 0.f);
}

void FitToArea::Fit() {
  const auto* self = dynamic_cast<const RectTransform*>(transform());
  const auto* parent = self ? dynamic_cast<const RectTransform*>(transform()->parent()) : nullptr;
  if (!parent) return;
  const Rect& r = parent->rect();
  const Vector2 area{r.width, r.height};
  // lastArea_ starts at -1, so the first real size gets through.
  if (area.x == lastArea_.x && area.y == lastArea_.y) return;
  lastArea_ = area;
  transform()->SetLocalScale(Vector3(ScaleFor(self->sizeDelta(), padding, area)));
}
