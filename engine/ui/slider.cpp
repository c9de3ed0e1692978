/*
 * Holds a value within its limits and shows it by moving the anchors of the fill and handle. A
 * press or drag is turned into a share of the track's width, then passes through
 * SetNormalizedValue to Set, where clamping, redrawing and notifying happen.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

float Slider::normalizedValue() const {
  // Avoids dividing by zero. Reversed limits do work: 7.5 between 10 and 0 gives 0.25.
  if (maxValue == minValue) return 0.f;
  return Mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(t)); }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::isfinite(v) ? Mathf::Clamp(v, lo, hi) : lo;
  if (wholeNumbers) v = std::round(v);
  bool changed = v != value_;
  // Stored and drawn before the event, so listeners read the new value.
  value_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::Start() { UpdateVisuals(); }

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  if (fillRect) fillRect->SetAnchors({0, 0}, {t, 1});
  if (handleRect) handleRect->SetAnchors({t, 0}, {t, 1});
}

void Slider::SetFromScreen(const Vector2& screen) {
  if (!IsInteractable()) return;
  // Along the fill's parent (the fill area) when there is one, else along the slider.
  RectTransform* area = fillRect ? AsRectTransform(fillRect->parent()) : nullptr;
  if (!area) area = AsRectTransform(transform());
  if (!area) return;
  const Rect& r = area->rect();
  if (r.width <= 0) return;
  Vector2 local = area->ScreenToLocalPoint(screen);
  // r.x is the left edge relative to the pivot: with r.x -100 and width 200, local x 50 gives
  // 0.75.
  SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  SetFromScreen(e.position);
}

void Slider::OnDrag(const PointerEventData& e) { SetFromScreen(e.position); }

}  // namespace engine
