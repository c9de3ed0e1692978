#pragma once
// A case of infinite length whose callback runs on every tick with the case itself; the
// callback ends it with Complete or Kill.
#include <cfloat>
#include <functional>
#include <utility>

#include "kit/tween/tween_case.h"

class TweenCaseCondition : public TweenCase {
 public:
  using TweenConditionCallback = engine::InplaceFunction<void(TweenCaseCondition*)>;
  explicit TweenCaseCondition(TweenConditionCallback callback) : callback(std::move(callback)) { SetTime(FLT_MAX); }
  void Invoke() override {
    if (callback) callback(this);
  }
  void DefaultComplete() override {}

  TweenConditionCallback callback;
};
