#pragma once
// The named easing curves of the page tween library: t in [0, 1] to eased progress
// (0 at 0, 1 at 1; Back and Elastic overshoot on the way).
namespace engine {

enum class TweenEase {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  Count
};

float EvaluateEase(TweenEase ease, float t);
const char* TweenEaseName(TweenEase ease);

}  // namespace engine
