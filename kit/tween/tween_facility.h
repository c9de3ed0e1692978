#pragma once
// The class-wide operations a tween manager offers over its lists, shared by the game's
// `Tween` and the kit's `TweenManager` (each derives from this with itself, and provides
// `static TweenLists& Lists()`).
#include <cfloat>
#include <cstdint>
#include <functional>
#include <vector>
#include <utility>

#include "engine/core/component.h"
#include "kit/tween/tween_cases_basic.h"
#include "kit/tween/tween_operations.h"

template <class Manager>
class TweenFacility : public engine::MonoBehaviour {
 public:
  using TweenCallback = TweenCase::TweenCallback;

  static TweenCase* AddTween(TweenCase* tween, TweenType type) {
    Manager::Lists().AddTween(tween, type);
    return tween;
  }
  static void Pause(TweenType type) { Manager::Lists().Pause(type); }
  static void Resume(TweenType type) { Manager::Lists().Resume(type); }
  static void PauseAll() { Manager::Lists().PauseAll(); }
  static void ResumeAll() { Manager::Lists().ResumeAll(); }
  static void Remove(TweenType type) { Manager::Lists().Remove(type); }
  static void RemoveAll() { Manager::Lists().RemoveAll(); }

  // Ticks of each list so far, and each list's slots.
  static std::uint64_t UpdateFramesCount() { return Manager::Lists().Frames(TweenType::Update); }
  static std::uint64_t FixedUpdateFramesCount() { return Manager::Lists().Frames(TweenType::Fixed); }
  static std::uint64_t LateUpdateFramesCount() { return Manager::Lists().Frames(TweenType::Late); }
  static const std::vector<TweenRef>& UpdateTweens() { return Manager::Lists().Slots(TweenType::Update); }
  static const std::vector<TweenRef>& FixedTweens() { return Manager::Lists().Slots(TweenType::Fixed); }
  static const std::vector<TweenRef>& LateTweens() { return Manager::Lists().Slots(TweenType::Late); }

  // A tween of length `delay` that only calls `callback` when it completes.
  static TweenCase* DelayedCall(float delay, TweenCallback callback, bool unscaledTime = false,
                                TweenType type = TweenType::Update) {
    return Ops::template Start<TweenCaseDefault>(delay, unscaledTime, type)->OnComplete(std::move(callback));
  }
  static TweenCase* DoFloat(float start, float result, float time, TweenCaseFloat::Callback callback,
                            bool unscaledTime = false, TweenType type = TweenType::Update) {
    return Ops::template Start<TweenCaseFloat>(time, unscaledTime, type, start, result, std::move(callback));
  }
  static TweenCase* DoColor(engine::Color start, engine::Color result, float time,
                            TweenCaseColor::Callback callback, bool unscaledTime = false,
                            TweenType type = TweenType::Update) {
    return Ops::template Start<TweenCaseColor>(time, unscaledTime, type, start, result, std::move(callback));
  }
  // Calls `callback` after `framesOffset` ticks of the chosen list (0: still in the tick
  // running now); any other type makes nothing and answers nullptr.
  static TweenCase* NextFrame(TweenCallback callback, int framesOffset = 1, bool unscaledTime = false,
                              TweenType type = TweenType::Update) {
    return StartNextFrame(Manager::Lists(), std::move(callback), framesOffset, unscaledTime, type);
  }

 private:
  using Ops = TweenOperations<Manager>;
};
