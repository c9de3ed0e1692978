#pragma once
// A value between minValue and maxValue shown by a fill rectangle (its right anchor at the
// normalised value) and an optional handle; pressing or dragging along it sets the value.
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler {
 public:
  RectTransform* fillRect = nullptr;
  RectTransform* handleRect = nullptr;
  float minValue = 0.f, maxValue = 1.f;
  bool wholeNumbers = false;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void Start() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromScreen(const Vector2& screen);
  float value_ = 0.f;
};

}  // namespace engine
