/*
 * Turns a list type known only at run time into the next-frame class compiled for that list.
 */
#include "kit/tween/tween_cases_basic.h"

namespace {
template <TweenType List>
TweenCaseNextFrame* Start(TweenLists& lists, TweenCase::TweenCallback callback, int framesOffset, bool unscaledTime) {
  // StartTweenCase sets the length again after construction, so FLT_MAX is passed here too,
  // keeping the case from ending by time.
  return StartTweenCase<TweenCaseNextFrameOf<List>>(lists, FLT_MAX, unscaledTime, List, std::move(callback),
                                                    framesOffset);
}
}  // namespace

TweenCaseNextFrame* StartNextFrame(TweenLists& lists, TweenCase::TweenCallback callback, int framesOffset,
                                   bool unscaledTime, TweenType type) {
  switch (type) {
    case TweenType::Update: return Start<TweenType::Update>(lists, std::move(callback), framesOffset, unscaledTime);
    case TweenType::Fixed: return Start<TweenType::Fixed>(lists, std::move(callback), framesOffset, unscaledTime);
    case TweenType::Late: return Start<TweenType::Late>(lists, std::move(callback), framesOffset, unscaledTime);
  }
  // Reached only by a number outside the enum; the callback is then dropped uncalled.
  return nullptr;
}
