#pragma once
// Tween cases without a scene target: values handed to a callback, plain delays, custom
// actions, and calls after a number of ticks of a list.
#include <cfloat>
#include <cstdint>
#include <functional>
#include <utility>

#include "kit/tween/tween_case_function.h"

// Interpolates between two values and hands the result to the callback every tick.
template <class Value>
class TweenCaseValue : public TweenCase {
 public:
  using Callback = engine::InplaceFunction<void(Value)>;
  TweenCaseValue(Value start, Value result, Callback callback)
      : startValue(std::move(start)), resultValue(std::move(result)),
        callback_(callback ? std::move(callback) : Callback(&Ignore)) {}
  void Invoke() override { Apply(Interpolate(state)); }
  // Hands on the value at eased progress k.
  void Apply(float k) { callback_(tween_detail::LerpUnclamped(startValue, resultValue, k)); }
  void DefaultComplete() override { callback_(resultValue); }
  Value startValue, resultValue;

 private:
  static void Ignore(Value) {}
  // Never empty (a tween made without one gets Ignore), so a tick calls it untested.
  Callback callback_;
};
using TweenCaseFloat = TweenCaseValue<float>;
using TweenCaseColor = TweenCaseValue<engine::Color>;

// Waits its length and does nothing else; its completion callback is the point.
class TweenCaseDefault : public TweenCase {
 public:
  void Invoke() override {}
  void DefaultComplete() override {}
};

// Calls action(start, end, eased progress) every tick; it has no target to lose.
template <class Value>
class TweenCaseAction : public TweenCase {
 public:
  using Action = engine::InplaceFunction<void(Value, Value, float)>;
  TweenCaseAction(Value start, Value end, Action action)
      : startValue(std::move(start)), resultValue(std::move(end)), action_(action ? std::move(action) : Action(&Ignore)) {}
  void Invoke() override { Apply(Interpolate(state)); }
  void Apply(float k) { action_(startValue, resultValue, k); }
  void DefaultComplete() override { action_(startValue, resultValue, 1.f); }
  Value startValue, resultValue;

 private:
  static void Ignore(Value, Value, float) {}
  Action action_;  // never empty, as a value tween's callback
};

// Of infinite length; completes once its list has ticked `framesOffset` more times than
// when it was started, and then calls its callback.
class TweenCaseNextFrame : public TweenCase {
 public:
  TweenCaseNextFrame(TweenCallback callback, int framesOffset)
      : callback(std::move(callback)), framesOffset(framesOffset) {
    SetTime(FLT_MAX);
  }
  TweenCase* StartTween() override {
    if (Lists()) resultFrame = Lists()->Frames(tweenType) + static_cast<std::uint64_t>(framesOffset > 0 ? framesOffset : 0);
    return TweenCase::StartTween();
  }
  void Invoke() override {
    if (CheckFrameState()) Complete();
  }
  void DefaultComplete() override {
    if (callback) callback();
  }
  virtual bool CheckFrameState() const = 0;

  TweenCallback callback;
  std::uint64_t resultFrame = 0;
  int framesOffset = 1;
};

// One next-frame class per list, each reading its own list's tick counter.
template <TweenType List>
class TweenCaseNextFrameOf final : public TweenCaseNextFrame {
 public:
  TweenCaseNextFrameOf(TweenCallback callback, int framesOffset)
      : TweenCaseNextFrame(std::move(callback), framesOffset) {
    tweenType = List;
  }
  TweenCase* StartTween() override {
    tweenType = List;  // the counter it reads decides its list
    return TweenCaseNextFrame::StartTween();
  }
  bool CheckFrameState() const override { return Lists() && Lists()->Frames(List) >= resultFrame; }
};
using TweenCaseUpdateNextFrame = TweenCaseNextFrameOf<TweenType::Update>;
using TweenCaseFixedNextFrame = TweenCaseNextFrameOf<TweenType::Fixed>;
using TweenCaseLateNextFrame = TweenCaseNextFrameOf<TweenType::Late>;

// Makes and starts a next-frame call on the chosen list; any other type makes nothing.
TweenCaseNextFrame* StartNextFrame(TweenLists& lists, TweenCase::TweenCallback callback, int framesOffset,
                                   bool unscaledTime, TweenType type);
