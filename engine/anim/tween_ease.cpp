/*
 * Turns linear progress into eased progress with one formula per curve, and gives each curve a
 * printable name. EvaluateEase settles both ends before its switch, so the formulas work strictly
 * between 0 and 1. The bounce curves share one piecewise helper, which the In and InOut forms flip
 * and rescale.
 */
#include "engine/anim/tween_ease.h"

#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;

// Four parabolas of the same steepness. n is d squared, so the first arc reaches 1 exactly at t =
// 1/d; the later ones are centred on their low points (0.75, 0.9375, 0.984375) and meet at 1. For
// t = 0.5 the second arc applies: t becomes about -0.045, giving 0.0156 + 0.75 = 0.7656.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) return t -= 1.5f / d, n * t * t + 0.75f;
  if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
  return t -= 2.625f / d, n * t * t + 0.984375f;
}
}  // namespace

float EvaluateEase(TweenEase ease, float t) {
  // The ends are returned exactly because some formulas miss them: InExpo would give 2^-10 at 0,
  // and OutExpo would stop just short of 1. Progress outside the range is clamped too.
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  switch (ease) {
    case TweenEase::Linear: return t;
    case TweenEase::InSine: return 1.f - std::cos(t * kPi / 2);
    case TweenEase::OutSine: return std::sin(t * kPi / 2);
    case TweenEase::InOutSine: return -(std::cos(kPi * t) - 1.f) / 2;
    case TweenEase::InQuad: return t * t;
    case TweenEase::OutQuad: return 1.f - (1.f - t) * (1.f - t);
    // The second half is the first turned about (0.5, 0.5): t = 0.25 gives 0.125 and t = 0.75
    // gives 0.875.
    case TweenEase::InOutQuad: return t < 0.5f ? 2 * t * t : 1.f - std::pow(-2 * t + 2, 2.f) / 2;
    case TweenEase::InCubic: return t * t * t;
    case TweenEase::OutCubic: return 1.f - std::pow(1.f - t, 3.f);
    case TweenEase::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1.f - std::pow(-2 * t + 2, 3.f) / 2;
    case TweenEase::InQuart: return t * t * t * t;
    case TweenEase::OutQuart: return 1.f - std::pow(1.f - t, 4.f);
    case TweenEase::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1.f - std::pow(-2 * t + 2, 4.f) / 2;
    case TweenEase::InQuint: return t * t * t * t * t;
    case TweenEase::OutQuint: return 1.f - std::pow(1.f - t, 5.f);
    case TweenEase::InOutQuint: return t < 0.5f ? 16 * t * t * t * t * t : 1.f - std::pow(-2 * t + 2, 5.f) / 2;
    case TweenEase::InExpo: return std::pow(2.f, 10 * t - 10);
    case TweenEase::OutExpo: return 1.f - std::pow(2.f, -10 * t);
    case TweenEase::InOutExpo:
      return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2.f - std::pow(2.f, -20 * t + 10)) / 2;
    case TweenEase::InCirc: return 1.f - std::sqrt(1.f - t * t);
    case TweenEase::OutCirc: return std::sqrt(1.f - (t - 1) * (t - 1));
    case TweenEase::InOutCirc:
      return t < 0.5f ? (1.f - std::sqrt(1.f - 4 * t * t)) / 2 : (std::sqrt(1.f - std::pow(-2 * t + 2, 2.f)) + 1) / 2;
    case TweenEase::InElastic: return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
    case TweenEase::OutElastic: return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    case TweenEase::InOutElastic: {
      constexpr float c = 2 * kPi / 4.5f;
      return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                      : std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c) / 2 + 1;
    }
    // Goes negative early on: t = 0.5 gives about -0.088, so the tweened value first moves away
    // from its end.
    case TweenEase::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case TweenEase::OutBack: return 1 + (kBack + 1) * std::pow(t - 1, 3.f) + kBack * std::pow(t - 1, 2.f);
    case TweenEase::InOutBack: {
      // Each half is scaled by 1/2, so a larger constant is needed to keep the dip near 0.1, as in
      // InBack.
      constexpr float c = kBack * 1.525f;
      return t < 0.5f ? (std::pow(2 * t, 2.f) * ((c + 1) * 2 * t - c)) / 2
                      : (std::pow(2 * t - 2, 2.f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
    }
    case TweenEase::InBounce: return 1.f - OutBounce(1.f - t);
    case TweenEase::OutBounce: return OutBounce(t);
    case TweenEase::InOutBounce: return t < 0.5f ? (1.f - OutBounce(1 - 2 * t)) / 2 : (1.f + OutBounce(2 * t - 1)) / 2;
    case TweenEase::Count: break;
  }
  return t;
}

const char* TweenEaseName(TweenEase ease) {
  // Indexed by the enum's value, so the order must match TweenEase; a curve added there without a
  // name here would make the lookup read past the end.
  static const char* const kNames[] = {
      "Linear",    "InSine",    "OutSine",    "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
      "InCubic",   "OutCubic",  "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
      "OutQuint",  "InOutQuint", "InExpo",    "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
      "InOutCirc", "InElastic", "OutElastic", "InOutElastic", "InBack",    "OutBack",    "InOutBack",
      "InBounce",  "OutBounce", "InOutBounce"};
  int i = static_cast<int>(ease);
  return i >= 0 && i < static_cast<int>(TweenEase::Count) ? kNames[i] : "?";
}

}  // namespace engine
