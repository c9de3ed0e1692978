#pragma once
// The base of every tween: its progress, easing, pause and completion state, and the
// completion callbacks. A case belongs to one manager's lists (the game's `Tween` or the
// kit's `TweenManager`), which tick it; it lives until it is removed from its list at the
// end of the tick after it completed or was killed. Keep `Share()` to hold one longer.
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

  virtual ~TweenCase() = default;

  int activeId = -1;  // slot in its list; -1 while not in one
  float delay = 0.f;  // the tween's length in seconds (not a start delay)
  bool isActive = false;
  bool isPaused = false;
  bool isUnscaled = false;
  bool isCompleted = false;
  TweenType tweenType = TweenType::Update;
  bool isKilling = false;
  float state = 0.f;  // progress, 0..1
  Ease::Function easeFunction = Ease::GetFunction(Ease::Type::Linear);  // null while a curve eases
  engine::Ref<engine::GameObject> parentObject;
  TweenMulticast onCompleteCallback;  // all run, in the order added
  std::function<float(float)> easingCurve;        // authored curve replacing the easing
  float easingCurveTime = 1.f;                    // time of the curve's last key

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
  float Interpolate(float p) const { return easeFunction ? easeFunction(p) : easingCurve(p * easingCurveTime); }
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
    lists.Internal_Hold(c);
    return c.get();
  }

 protected:
  TweenCase() = default;

 private:
  friend class TweenLists;
  TweenLists* lists_ = nullptr;
  int listIndex_ = -1;  // the list it sits in, whatever `tweenType` says later
};
