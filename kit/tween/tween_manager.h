#pragma once
// The kit's tween manager: the same lists, cases and easing as the game's tween facility,
// for the kit's own fades and page transitions. Its lists never grow: a tween beyond a
// list's capacity is refused with an error line and never runs. It ticks from its own
// component, created on first use on an object that survives scene loads.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "kit/tween/tween_case.h"
#include "kit/tween/tween_lists.h"
#include "kit/tween/tween_operations.h"

class TweenManager : public engine::MonoBehaviour {
 public:
  using TweenCallback = std::function<void()>;

  // The shared manager, created on first use.
  static TweenManager* Instance();
  // The lists, with the manager that ticks them brought up first.
  static TweenLists& Lists();

  // Sizes the lists (the kit starts with 300, 30 and 0) and logs the manager's name.
  static void Init(int updateCapacity, int fixedCapacity, int lateCapacity, bool systemLogs);
  static bool systemLogs;

  static TweenCase* AddTween(TweenCase* tween, TweenType type);
  static void Pause(TweenType type) { Lists().Pause(type); }
  static void Resume(TweenType type) { Lists().Resume(type); }
  static void PauseAll() { Lists().PauseAll(); }
  static void ResumeAll() { Lists().ResumeAll(); }
  static void Remove(TweenType type) { Lists().Remove(type); }
  static void RemoveAll() { Lists().RemoveAll(); }

  static TweenCase* DelayedCall(float delay, TweenCallback callback, bool unscaledTime = false,
                                TweenType type = TweenType::Update);
  static TweenCase* DoFloat(float start, float result, float time, std::function<void(float)> callback,
                            bool unscaledTime = false, TweenType type = TweenType::Update);
  static TweenCase* DoColor(engine::Color start, engine::Color result, float time,
                            std::function<void(engine::Color)> callback, bool unscaledTime = false,
                            TweenType type = TweenType::Update);
  static TweenCase* NextFrame(TweenCallback callback, int framesOffset = 1, bool unscaledTime = false,
                              TweenType type = TweenType::Update);

  static std::uint64_t UpdateFrames() { return Storage().Frames(TweenType::Update); }
  static std::uint64_t FixedFrames() { return Storage().Frames(TweenType::Fixed); }
  static std::uint64_t LateFrames() { return Storage().Frames(TweenType::Late); }

  void Update() override { Storage().Tick(TweenType::Update); }
  void FixedUpdate() override { Storage().Tick(TweenType::Fixed); }
  void LateUpdate() override { Storage().Tick(TweenType::Late); }
  void OnDestroy() override;

 private:
  static TweenLists& Storage();
};

// Creation operations of the kit (no fill-amount, material or property-block forms).
#define UNPARK_KIT_TWEEN_OP(stem, Case, ValueType) \
  UNPARK_TWEEN_CASE_OP(M##stem, TweenManager, Case, engine::Transform, ValueType)
UNPARK_TWEEN_TRANSFORM_OPS(UNPARK_KIT_TWEEN_OP)
#undef UNPARK_KIT_TWEEN_OP
UNPARK_TWEEN_COMMON_OPS(TweenManager, MDO, DORotate, DOLocalRotate, MDOPath)
