/*
 * Evaluates a key-framed curve by finding the two keys around a time and interpolating between
 * them. The constructor sorts the keys, and both the binary search in Evaluate and AutoTangents
 * depend on that order.
 */
#include "engine/anim/animation_curve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation mode)
    : keys_(std::move(keys)), mode_(mode) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void AnimationCurve::AutoTangents() {
  const size_t n = keys_.size();
  for (size_t i = 0; i < n; ++i) {
    float slope = 0;
    if (i > 0 && i + 1 < n) {
      float dt = keys_[i + 1].time - keys_[i - 1].time;
      // Keys at times 0, 1 and 3 with values 0, 2 and 6 give the middle one (6 - 0) / (3 - 0) = 2.
      slope = dt > 0 ? (keys_[i + 1].value - keys_[i - 1].value) / dt : 0.f;
    }
    keys_[i].inTangent = keys_[i].outTangent = slope;
  }
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // Few keys per curve: a binary search keeps long curves cheap too.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  const float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  const float s = (time - a.time) / dt;
  switch (mode_) {
    case CurveInterpolation::Constant:
      return a.value;
    case CurveInterpolation::Linear:
      return a.value + (b.value - a.value) * s;
    case CurveInterpolation::Smooth: {
      const float s2 = s * s, s3 = s2 * s;
      // Tangents are slopes per unit of time, so dt scales them to the 0..1 range of s. At s = 0.5
      // the weights are 0.5, 0.125, 0.5 and -0.125.
      const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
      return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
    }
  }
  return a.value;
}

}  // namespace engine
