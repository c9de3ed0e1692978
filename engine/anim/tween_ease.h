#pragma once
// The named easing curves of the page tween library: t in [0, 1] to eased progress
// (0 at 0, 1 at 1; Back and Elastic overshoot on the way).
//
// The tween facility has its own table (kit/tween/ease.h), and both are needed: the same
// name is a different motion there. Back here is the 1.70158 cubic (OutBack peaks at 1.10),
// there p^3 - p sin(p pi) (peaks at 1.38); Elastic here swings with period 1/3 and is
// clamped to exactly 0 and 1 at the ends, there with 13 pi / 2 and not clamped. The pages'
// timings were authored against these curves, the facility's ease numbers (stored in data
// assets) against its own, so folding one into the other would change how the pages or
// the scene's objects move.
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
