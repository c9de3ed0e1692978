#pragma once
// The base of every tween: its progress, easing, pause and completion state, and the
// completion callbacks. A case belongs to one manager's lists (the game's `Tween` or the
// kit's `TweenManager`), which tick it; it lives until it is removed from its list at the
// end of the tick after it completed or was killed. Keep `Share()` to hold one longer.
// Every case is made by `Make`, in one pool block, counted by the handles of tween_ref.h.
#include <algorithm>

#include <cstdint>
#include <functional>
#include <iterator>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/game_object.h"
#include "engine/core/inplace_function.h"
#include "engine/core/object.h"
#include "kit/tween/ease.h"
#include "kit/tween/ease_equations.h"
#include "kit/tween/tween_callback.h"
#include "kit/tween/tween_lists.h"
#include "kit/tween/tween_ref.h"
#include "kit/tween/tween_type.h"

class TweenLists;

namespace tween_detail {
// The states a tick tests on every case, side by side so that it reads them as one word.
struct RunFlags {
  bool isActive = false;
  bool isPaused = false;
  bool isUnscaled = false;
  bool isCompleted = false;
  bool isKilling = false;

 protected:
  // Its length is zero, negative or NaN, so it finishes on its first tick. Kept with the
  // length by SetTime, so that a running case's length needs no test of its own.
  bool isInstant = true;

 private:
  [[maybe_unused]] std::uint8_t unused_[2] = {};  // zero, so the word has no stray bits

 public:
  std::uint64_t Word() const { return __builtin_bit_cast(std::uint64_t, *this); }
  // Active, not paused, on scaled time, not complete, of a length above zero.
  static constexpr RunFlags ActiveOnly() {
    RunFlags f;
    f.isActive = true;
    f.isInstant = false;
    return f;
  }
};
}  // namespace tween_detail

class TweenCase : public tween_detail::RunFlags {
 public:
  using TweenCallback = engine::InplaceFunction<void()>;
  using Slots = std::vector<TweenRef>;
  // The time one tick of a list advances its cases by.
  struct TickStep {
    float scaled = 0.f;
    float unscaled = 0.f;
    bool scaledStopped = false;
  };
  // What the runs of one tick read of their list. `shape` moves whenever a case is added,
  // the slots are dropped or moved or a case in them changes its easing, so a run keeps
  // the slots and the count it started with for as long as it has not moved. While the
  // shape is still `runsShape`, `runEnds[i]` is where the run starting at slot i ends (the
  // list keeps them from an earlier tick), so the run need not look at the next case.
  struct TickPass {
    const Slots* slots = nullptr;
    const int* count = nullptr;
    const std::uint32_t* shape = nullptr;
    const int* runEnds = nullptr;
    std::uint32_t runsShape = 0;
    TickStep step;
  };

  virtual ~TweenCase();
  TweenCase(const TweenCase&) = delete;
  TweenCase& operator=(const TweenCase&) = delete;

  // A tick walks the running cases in address order, so what counts is how many bytes a
  // case has, not where its fields sit: they are packed without holes, and a float tween
  // (a derived case's own values sit in this one's tail) fills two cache lines.
 private:
  std::uint32_t refs_ = 0;  // the TweenRef handles holding it

 public:
  int activeId = -1;  // slot in its list; -1 while not in one
  engine::Ref<engine::GameObject> parentObject;
  TweenMulticast onCompleteCallback;  // all run, in the order added

 private:
  struct Curve;
  Curve* curve_ = nullptr;  // an authored easing curve (pool block), rarely used
  TweenLists* lists_ = nullptr;
  TweenWeakRef::Anchor* anchor_ = nullptr;  // while weak handles watch it

 public:
  // Null while a curve eases. Set it with SetEasing or EnableCustomEasing, which tell the
  // list: its runs keep to one curve.
  Ease::Function easeFunction = Ease::GetFunction(Ease::Type::Linear);

 private:
  using TickRunFn = int (*)(const TickPass& pass, int i);
  static int TickRunVirtual(const TickPass& pass, int i);
  TickRunFn tickRun_ = &TickRunVirtual;

 private:
  int listIndex_ = -1;  // the list it sits in, whatever `tweenType` says later
  float delay_ = 0.f;   // the length in seconds (not a start delay); set by SetTime

 public:
  float state = 0.f;  // progress, 0..1
  TweenType tweenType = TweenType::Update;

  // Cases live in pool blocks: starting a tween every frame allocates nothing once warm.
  // The destructor is virtual, so the block size given back is the made type's.
  static void* operator new(std::size_t bytes) { return engine::BlockPool::Allocate(bytes); }
  static void operator delete(void* block, std::size_t bytes) noexcept { engine::BlockPool::Free(block, bytes); }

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
  float Delay() const { return delay_; }
  TweenCase* NextState(float delta);
  TweenCase* OnComplete(TweenCallback callback);

  TweenRef Share() { return TweenRef(this); }
  TweenLists* Lists() const { return lists_; }

  // Creates a case owned for the given manager's lists; every case is made this way.
  template <class T, class... Args>
  static T* Make(TweenLists& lists, Args&&... args) {
    static_assert(alignof(T) <= alignof(std::max_align_t), "the pool's blocks have the standard alignment");
    T* c = new T(std::forward<Args>(args)...);
    c->lists_ = &lists;
    c->tickRun_ = &TickRunAs<T>;
    lists.Internal_Hold(TweenRef(c));
    return c;
  }

  // Ticks the case in slot i and the cases right after it of the same type, until the
  // end of the list or a change of its shape (callbacks may start tweens, and the slots
  // move when the list grows). Answers the first slot not ticked.
  int TickRun(const TickPass& pass, int i) { return tickRun_(pass, i); }

 protected:
  TweenCase() = default;

 private:
  friend class TweenLists;
  friend class TweenRef;
  friend class TweenWeakRef;
  // Counted from here while the last handle's release destroys the case.
  static constexpr std::uint32_t kDying = 0x80000000u;

  float CurveAt(float p) const;
  void DropCurve();

  // The tick of a run of cases of type T: their own Validate and Invoke are called
  // directly (and inlined), with no virtual or indirect call per tween. A case that
  // applies an eased value (an `Apply(float)` beside its Invoke) and eases by one of the
  // short curves runs with the curve inlined, while the cases after it share type and
  // curve; any other runs with its Invoke, which calls the curve.
  template <class T>
  static int TickRunAs(const TickPass& pass, int i) {
    if constexpr (requires(T& c, float k) { c.T::Apply(k); }) {
      const Ease::Function curve = (*pass.slots)[static_cast<std::size_t>(i)]->easeFunction;
      return TickRunInline<T>(pass, i, curve, std::make_index_sequence<std::size(ease_equations::kInlineCurves)>{});
    } else {
      return TickRunWith<T, kNoCurve>(pass, i);
    }
  }
  template <class T, std::size_t... K>
  static int TickRunInline(const TickPass& pass, int i, Ease::Function curve, std::index_sequence<K...>) {
    int end = -1;
    static_cast<void>(((curve == ease_equations::kInlineCurves[K] && (end = TickRunWith<T, static_cast<int>(K)>(pass, i), true)) || ...));
    return end >= 0 ? end : TickRunWith<T, kNoCurve>(pass, i);
  }
  // Curves are named by their place in kInlineCurves: a function pointer compared in a
  // constant expression is not constant for every compiler setting (UBSan's, for one).
  static constexpr int kNoCurve = -1;
  // Most cases are active, unpaused and on scaled time that runs: they take the short
  // way, which answers what Advance would.
  template <class T, int Curve>
  static int TickRunWith(const TickPass& pass, int i) {
    // Kept in registers: only a change of the list's shape makes them stale. While it
    // stands still, every slot below the count holds a case.
    const std::uint32_t* const shapeNow = pass.shape;
    const std::uint32_t shape = *shapeNow;
    const TweenRef* const slots = pass.slots->data();
    const TweenRef* const end = slots + *pass.count;
    const TickStep step = pass.step;
    const std::uint64_t plain = step.scaledStopped ? kNoFlags : kActiveOnly;
    // Its run known and scaled time running: the shortest way.
    if (shape == pass.runsShape && !step.scaledStopped) [[likely]] {
      const TweenRef* const runEnd = slots + pass.runEnds[i];
      const TweenRef* at = slots + i;
      do TickOne<T, Curve>(static_cast<T&>(**at), step, kActiveOnly);
      while (++at < runEnd && *shapeNow == shape);
      return static_cast<int>(at - slots);
    }
    for (const TweenRef* at = slots + i;;) {
      TickOne<T, Curve>(static_cast<T&>(**at), step, plain);
      if (++at >= end || *shapeNow != shape) [[unlikely]] return static_cast<int>(at - slots);
      const TweenCase* next = at->get();
      bool same = next->tickRun_ == &TickRunAs<T>;
      if constexpr (Curve != kNoCurve) same = same && next->easeFunction == ease_equations::kInlineCurves[Curve];
      if (!same) [[unlikely]] return static_cast<int>(at - slots);
    }
  }
  template <class T, int Curve>
  static void TickOne(T& c, const TickStep& step, std::uint64_t plain) {
    if (!c.T::Validate()) [[unlikely]] {
      c.Kill();
      return;
    }
    bool runs;
    if (c.Word() == plain) [[likely]] runs = c.StepTimed(step.scaled);
    else runs = c.Advance(step);
    if (runs) [[likely]] {
      if constexpr (Curve != kNoCurve) c.T::Apply(ease_equations::kInlineCurves[Curve](c.state));
      else c.T::Invoke();
      if (c.isCompleted) [[unlikely]] c.Finish();
    }
  }
  static constexpr std::uint64_t kActiveOnly = __builtin_bit_cast(std::uint64_t, RunFlags::ActiveOnly());
  static constexpr std::uint64_t kNoFlags = ~std::uint64_t{0};  // matches no case
  // Tells its list that the runs it keeps may have changed (the easing did).
  void EasingChanged();
  // Moves `state` on; false when the case does not run this tick.
  bool Advance(const TickStep& step) {
    if (!isActive || isPaused) return false;
    if (!isUnscaled && step.scaledStopped) return false;
    const float dt = isUnscaled ? step.unscaled : step.scaled;
    if (isInstant) {  // a zero, negative or NaN length finishes at once instead of dividing by it
      state = 1.f;
      isCompleted = true;
      return true;
    }
    return StepTimed(dt);
  }
  // Moves `state` on by dt over a length above zero.
  bool StepTimed(float dt) {
    const float next = state + dt / delay_;
    // Floats read as integers keep their order while positive, so [+0, 1) is one range.
    if (__builtin_bit_cast(std::uint32_t, next) < kOneBits) [[likely]] {
      state = next;
      return true;
    }
    state = Clamp01(next);  // negative, NaN, one or more
    if (state >= 1.f) isCompleted = true;
    return true;
  }
  static constexpr std::uint32_t kOneBits = __builtin_bit_cast(std::uint32_t, 1.f);
  // std::clamp(x, 0, 1), NaN passing through.
  static float Clamp01(float x) {
    if (x < 0.f) return 0.f;
    if (1.f < x) return 1.f;
    return x;
  }
  // End value, completion callbacks, removal at the end of the tick.
  void Finish();

};
