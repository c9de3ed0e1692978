#pragma once
// The easing equations themselves. `Ease::GetFunction` hands out these very functions, so
// a tween's tick can tell a curve by its address and apply the short ones inline.
#include <cmath>
#include <numbers>

#include "kit/tween/ease.h"

namespace ease_equations {
inline constexpr float kPi = std::numbers::pi_v<float>;

inline float Linear(float p) { return p; }
inline float QuadIn(float p) { return p * p; }
inline float QuadOut(float p) { return p * (2.f - p); }
inline float CubicIn(float p) { return p * p * p; }
inline float CubicOut(float p) {
  const float f = p - 1.f;
  return f * f * f + 1.f;
}
inline float QuartIn(float p) { return p * p * p * p; }
inline float QuartOut(float p) {
  const float f = p - 1.f;
  return f * f * f * (1.f - p) + 1.f;
}
inline float QuintIn(float p) { return p * p * p * p * p; }
inline float QuintOut(float p) {
  const float f = p - 1.f;
  return f * f * f * f * f + 1.f;
}
inline float SineIn(float p) { return std::sin((p - 1.f) * kPi / 2.f) + 1.f; }
inline float SineOut(float p) { return std::sin(p * kPi / 2.f); }
inline float CircIn(float p) { return 1.f - std::sqrt(1.f - p * p); }
inline float CircOut(float p) { return std::sqrt((2.f - p) * p); }
inline float ExpoIn(float p) { return p == 0.f ? 0.f : std::exp2(10.f * (p - 1.f)); }
inline float ExpoOut(float p) { return p == 1.f ? 1.f : 1.f - std::exp2(-10.f * p); }
inline float ElasticIn(float p) { return std::sin(13.f * kPi / 2.f * p) * std::exp2(10.f * (p - 1.f)); }
inline float ElasticOut(float p) { return std::sin(-13.f * kPi / 2.f * (p + 1.f)) * std::exp2(-10.f * p) + 1.f; }
inline float BackIn(float p) { return p * p * p - p * std::sin(p * kPi); }
inline float BackOut(float p) {
  const float f = 1.f - p;
  return 1.f - (f * f * f - f * std::sin(f * kPi));
}
inline float BounceOut(float p) {
  if (p < 4.f / 11.f) return (121.f * p * p) / 16.f;
  if (p < 8.f / 11.f) return (363.f / 40.f * p * p) - (99.f / 10.f * p) + 17.f / 5.f;
  if (p < 9.f / 10.f) return (4356.f / 361.f * p * p) - (35442.f / 1805.f * p) + 16061.f / 1805.f;
  return (54.f / 5.f * p * p) - (513.f / 25.f * p) + 268.f / 25.f;
}
inline float BounceIn(float p) { return 1.f - BounceOut(1.f - p); }

// Every in-out curve is the in curve on the first half and the out curve on the second,
// each squeezed to half the height.
template <Ease::Function In, Ease::Function Out>
float InOut(float p) {
  return p < 0.5f ? 0.5f * In(2.f * p) : 0.5f * Out(2.f * p - 1.f) + 0.5f;
}

// The curves a few multiplications long, which a run of tweens applies inline instead of
// calling them (the others call the maths library, where a call costs little more).
inline constexpr Ease::Function kInlineCurves[] = {
    &Linear,
    &QuadIn, &QuadOut, &InOut<QuadIn, QuadOut>,
    &CubicIn, &CubicOut, &InOut<CubicIn, CubicOut>,
    &QuartIn, &QuartOut, &InOut<QuartIn, QuartOut>,
    &QuintIn, &QuintOut, &InOut<QuintIn, QuintOut>,
};
}  // namespace ease_equations
