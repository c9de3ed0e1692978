#pragma once
// Easing equations over progress p in [0, 1]. The type numbers are stored in level and
// configuration assets, so they never change. Results are not clamped: the elastic and
// back curves overshoot.
//
// The page tween library keeps its own curves (engine/anim/tween_ease.h) with different
// Back and Elastic formulas; that header says why both stay.
class Ease {
 public:
  enum class Type : int {
    Linear = 0,
    QuadIn = 1,
    QuadOut = 2,
    QuadOutIn = 3,  // the quadratic in-out curve, under its historical name
    CubicIn = 4,
    CubicOut = 5,
    CubicInOut = 6,
    QuartIn = 7,
    QuartOut = 8,
    QuartInOut = 9,
    QuintIn = 10,
    QuintOut = 11,
    QuintInOut = 12,
    SineIn = 13,
    SineOut = 14,
    SineInOut = 15,
    CircIn = 16,
    CircOut = 17,
    CircInOut = 18,
    ExpoIn = 19,
    ExpoOut = 20,
    ExpoInOut = 21,
    ElasticIn = 22,
    ElasticOut = 23,
    ElastinInOut = 24,  // the elastic in-out curve, under its historical name
    BackIn = 25,
    BackOut = 26,
    BackInOut = 27,
    BounceIn = 28,
    BounceOut = 29,
    BounceInOut = 30,
  };
  static constexpr int kTypeCount = 31;

  using Function = float (*)(float);

  static float Interpolate(float p, Type type) { return GetFunction(type)(p); }
  // One shared function per type; a number outside 0..30 answers the identity.
  static Function GetFunction(Type type);
};
