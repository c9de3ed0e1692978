#pragma once
// A key-framed float curve: linear or smooth (cubic Hermite) between keys, held flat
// before the first and after the last key.
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

enum class CurveInterpolation { Linear, Smooth, Constant };

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation mode);

  // Smooth curves whose keys carry no tangents get them from their neighbours (flat at
  // both ends), which eases in and out of the first and last key.
  void AutoTangents();
  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  CurveInterpolation mode() const { return mode_; }
  float EndTime() const { return keys_.empty() ? 0.f : keys_.back().time; }

 private:
  std::vector<Keyframe> keys_;
  CurveInterpolation mode_ = CurveInterpolation::Linear;
};

}  // namespace engine
