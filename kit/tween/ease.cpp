#include "kit/tween/ease.h"

#include <cmath>
#include <numbers>

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

float Linear(float p) { return p; }

float QuadIn(float p) { return p * p; }
float QuadOut(float p) { return -(p * (p - 2.f)); }
float CubicIn(float p) { return p * p * p; }
float CubicOut(float p) {
  const float f = p - 1.f;
  return f * f * f + 1.f;
}
float QuartIn(float p) { return p * p * p * p; }
float QuartOut(float p) {
  const float f = p - 1.f;
  return f * f * f * (1.f - p) + 1.f;
}
float QuintIn(float p) { return p * p * p * p * p; }
float QuintOut(float p) {
  const float f = p - 1.f;
  return f * f * f * f * f + 1.f;
}
float SineIn(float p) { return std::sin((p - 1.f) * kPi / 2.f) + 1.f; }
float SineOut(float p) { return std::sin(p * kPi / 2.f); }
float CircIn(float p) { return 1.f - std::sqrt(1.f - p * p); }
float CircOut(float p) { return std::sqrt((2.f - p) * p); }
float ExpoIn(float p) { return p == 0.f ? 0.f : std::exp2(10.f * (p - 1.f)); }
float ExpoOut(float p) { return p == 1.f ? 1.f : 1.f - std::exp2(-10.f * p); }
float ElasticIn(float p) { return std::sin(13.f * kPi / 2.f * p) * std::exp2(10.f * (p - 1.f)); }
float ElasticOut(float p) { return std::sin(-13.f * kPi / 2.f * (p + 1.f)) * std::exp2(-10.f * p) + 1.f; }
float BackIn(float p) { return p * p * p - p * std::sin(p * kPi); }
float BackOut(float p) {
  const float f = 1.f - p;
  return 1.f - (f * f * f - f * std::sin(f * kPi));
}
float BounceOut(float p) {
  if (p < 4.f / 11.f) return (121.f * p * p) / 16.f;
  if (p < 8.f / 11.f) return (363.f / 40.f * p * p) - (99.f / 10.f * p) + 17.f / 5.f;
  if (p < 9.f / 10.f) return (4356.f / 361.f * p * p) - (35442.f / 1805.f * p) + 16061.f / 1805.f;
  return (54.f / 5.f * p * p) - (513.f / 25.f * p) + 268.f / 25.f;
}
float BounceIn(float p) { return 1.f - BounceOut(1.f - p); }

// Every in-out curve is the in curve on the first half and the out curve on the second,
// each squeezed to half the height.
template <Ease::Function In, Ease::Function Out>
float InOut(float p) {
  return p < 0.5f ? 0.5f * In(2.f * p) : 0.5f * Out(2.f * p - 1.f) + 0.5f;
}

constexpr Ease::Function kFunctions[Ease::kTypeCount] = {
    Linear,
    QuadIn, QuadOut, InOut<QuadIn, QuadOut>,
    CubicIn, CubicOut, InOut<CubicIn, CubicOut>,
    QuartIn, QuartOut, InOut<QuartIn, QuartOut>,
    QuintIn, QuintOut, InOut<QuintIn, QuintOut>,
    SineIn, SineOut, InOut<SineIn, SineOut>,
    CircIn, CircOut, InOut<CircIn, CircOut>,
    ExpoIn, ExpoOut, InOut<ExpoIn, ExpoOut>,
    ElasticIn, ElasticOut, InOut<ElasticIn, ElasticOut>,
    BackIn, BackOut, InOut<BackIn, BackOut>,
    BounceIn, BounceOut, InOut<BounceIn, BounceOut>,
};
}  // namespace

Ease::Function Ease::GetFunction(Type type) {
  const int index = static_cast<int>(type);
  return index >= 0 && index < kTypeCount ? kFunctions[index] : Linear;
}
