#pragma once
// One coin image of a coin flight: bursts out from the source to a random point nearby
// while it grows, then flies to the coin counter, all independent of the time scale.
#include <functional>

#include "engine/anim/tween_ease.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class RectTransform;
}

class FlyCoin : public engine::MonoBehaviour {
 public:
  float outRadius = 50.f;  // canvas units
  float outTimer = 1.f;
  engine::TweenEase outEase = engine::TweenEase::Linear;
  float flyTimer = 0.8f;
  engine::TweenEase flyEase = engine::TweenEase::Linear;
  // The first coin of the current flight has arrived.
  static inline bool hasComplete = false;
  static void Reset() { hasComplete = false; }

  engine::RectTransform* rectTransform = nullptr;
  engine::Vector2 screenPosition{0, 0};
  float uiScaleFactor = 1.f;

  // From `source` to `target`, both in the coin page's local units; `onFirstArrival` runs
  // when the first coin of the flight arrives.
  void Fly(engine::Vector2 source, engine::Vector2 target, std::function<void()> onFirstArrival);
};
