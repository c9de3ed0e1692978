#pragma once
// The base of every tween: its progress, easing, pause and completion state, and the
// completion callbacks. A case belongs to one manager's lists (the game's `Tween` or the
// kit's `TweenManager`), which tick it; it lives until it is removed from its list at the
// end of the tick after it completed or was killed. Keep `Share()` to hold one longer.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/game_object.h"
#include "engine/core/inplace_function.h"
#include "engine/core/object.h"
#include "kit/tween/ease.h"
#include "kit/tween/tween_callback.h"
#include "kit/tween/tween_lists.h"
#include "kit/tween/tween_type.h"

class TweenLists;

class TweenCase : public std::enable_shared_from_this<TweenCase> {
 public:
  using TweenCallback = engine::InplaceFunction<void()>;
  using Slots = std::vector<std::shared_ptr<TweenCase>>;
  // The time one tick of a list advances its cases by.
  struct TickStep {
    float scaled = 0.f;
    float unscaled = 0.f;
    bool scaledStopped = false;
  };

  virtual ~TweenCase();
  TweenCase(const TweenCase&) = delete;
  TweenCase& operator=(const TweenCase&) = delete;

  // Fields a tick does not read come first; those it reads come last, next to the
  // derived case's own values, so a tick touches as few cache lines as it can.
  engine::Ref<engine::GameObject> parentObject;
  TweenMulticast onCompleteCallback;  // all run, in the order added

 private:
  struct Curve;
  Curve* curve_ = nullptr;  // an authored easing curve (pool block), rarely used
  TweenLists* lists_ = nullptr;

 public:
  int activeId = -1;  // slot in its list; -1 while not in one

 private:
  int listIndex_ = -1;  // the list it sits in, whatever `tweenType` says later

 public:
  Ease::Function easeFunction = Ease::GetFunction(Ease::Type::Linear);  // null while a curve eases

 private:
  using TickRunFn = int (*)(const Slots& slots, int i, const int& count, const TickStep& step);
  static int TickRunVirtual(const Slots& slots, int i, const int& count, const TickStep& step);
  TickRunFn tickRun_ = &TickRunVirtual;

 public:
  float delay = 0.f;  // the tween's length in seconds (not a start delay)
  float state = 0.f;  // progress, 0..1
  bool isActive = false;
  bool isPaused = false;
  bool isUnscaled = false;
  bool isCompleted = false;
  bool isKilling = false;
  TweenType tweenType = TweenType::Update;

  // Adds the case to its manager's list of `tweenType`.
  virtual TweenCase* StartTween();
  // False once the target is gone: the case is then killed without completing.
  virtual bool Validate() { return true; }
  // Applies the value for the current state.
  virtual void Invoke() = 0;
  // Puts the exact end value.
  virtual void DefaultComplete() = 0;

  TweenCase* Kill();
  // Finishes on the next tick of its list: end value, callbacks, removal.
  TweenCase* Complete();
  TweenCase* Pause();
  TweenCase* Resume();
  TweenCase* EnableCustomEasing(std::function<float(float)> curve, float lastKeyTime);
  float Interpolate(float p) const { return easeFunction ? easeFunction(p) : CurveAt(p); }
  TweenCase* SetType(TweenType type);
  TweenCase* SetUnscaledMode(bool unscaled);
  TweenCase* SetEasing(Ease::Type type);
  TweenCase* SetTime(float seconds);
  TweenCase* NextState(float delta);
  TweenCase* OnComplete(TweenCallback callback);

  std::shared_ptr<TweenCase> Share() { return shared_from_this(); }
  TweenLists* Lists() const { return lists_; }

  // Creates a case owned for the given manager's lists; every case is made this way.
  template <class T, class... Args>
  static T* Make(TweenLists& lists, Args&&... args) {
    // From the block pool: starting a tween every frame allocates nothing once warm.
    auto c = std::allocate_shared<T>(engine::PoolAllocator<T>{}, std::forward<Args>(args)...);
    c->lists_ = &lists;
    c->tickRun_ = &TickRunAs<T>;
    lists.Internal_Hold(c);
    return c.get();
  }

  // Ticks the case in slots[i] and the cases right after it of the same type, while
  // i < count (re-read: callbacks may start tweens, and the slots may move when the list
  // grows). Answers the first slot not ticked.
  int TickRun(const Slots& slots, int i, const int& count, const TickStep& step) {
    return tickRun_(slots, i, count, step);
  }

 protected:
  TweenCase() = default;

 private:
  friend class TweenLists;

  float CurveAt(float p) const;
  void DropCurve();

  // The tick of a run of cases of type T: their own Validate and Invoke are called
  // directly (and inlined), with no virtual or indirect call per tween but the easing's.
  template <class T>
  static int TickRunAs(const Slots& slots, int i, const int& count, const TickStep& step) {
    for (;;) {
      T& c = static_cast<T&>(*slots[static_cast<std::size_t>(i)]);
      if (!c.T::Validate()) {
        c.Kill();
      } else if (c.Advance(step)) {
        c.T::Invoke();
        if (c.isCompleted) c.Finish();
      }
      if (++i >= count) return i;
      const TweenCase* next = slots[static_cast<std::size_t>(i)].get();
      if (!next || next->tickRun_ != &TickRunAs<T>) return i;
    }
  }
  // Moves `state` on; false when the case does not run this tick.
  bool Advance(const TickStep& step) {
    if (!isActive || isPaused) return false;
    if (!isUnscaled && step.scaledStopped) return false;
    const float dt = isUnscaled ? step.unscaled : step.scaled;
    // A zero length finishes at once instead of dividing into NaN.
    state = delay > 0.f ? std::clamp(state + dt / delay, 0.f, 1.f) : 1.f;
    if (state >= 1.f) isCompleted = true;
    return true;
  }
  // End value, completion callbacks, removal at the end of the tick.
  void Finish();

};
