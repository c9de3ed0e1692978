#pragma once
// The template's tween facility: one shared component that ticks three lists of tweens
// (per frame from its Update, per physics step from its FixedUpdate, late from its
// LateUpdate). The start-up module `TweenInitModule` creates it; the first instance is the
// shared one and survives scene loads. A full list grows by 50 slots with a warning.
// Include this header for the whole facility: cases, easing and the KDO... operations.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "kit/tween/tween_case.h"
#include "kit/tween/tween_lists.h"

class TweenCaseCollection;
class TweenCaseCondition;

class Tween : public engine::MonoBehaviour {
 public:
  using TweenCallback = std::function<void()>;

  // Sizes the three lists (running tweens are kept).
  static void Init(int updateCapacity, int fixedCapacity, int lateCapacity, bool systemLogs);
  static bool systemLogs;

  // The shared component, or nullptr before one was created.
  static Tween* Instance();
  static TweenLists& Lists();

  static TweenCase* AddTween(TweenCase* tween, TweenType type);
  static void Pause(TweenType type) { Lists().Pause(type); }
  static void Resume(TweenType type) { Lists().Resume(type); }
  static void PauseAll() { Lists().PauseAll(); }
  static void ResumeAll() { Lists().ResumeAll(); }
  static void Remove(TweenType type) { Lists().Remove(type); }
  static void RemoveAll() { Lists().RemoveAll(); }

  // A tween of length `delay` that only calls `callback` when it completes.
  static TweenCase* DelayedCall(float delay, TweenCallback callback, bool unscaledTime = false,
                                TweenType type = TweenType::Update);
  static TweenCase* DoFloat(float start, float result, float time, std::function<void(float)> callback,
                            bool unscaledTime = false, TweenType type = TweenType::Update);
  static TweenCase* DoColor(engine::Color start, engine::Color result, float time,
                            std::function<void(engine::Color)> callback, bool unscaledTime = false,
                            TweenType type = TweenType::Update);
  // Runs `callback` with the case on every tick until it calls Complete or Kill.
  static TweenCaseCondition* DoWaitForCondition(std::function<void(TweenCaseCondition*)> callback,
                                                bool unscaledTime = false, TweenType type = TweenType::Update);
  // Calls `callback` after `framesOffset` ticks of the chosen list (0: still in the tick
  // running now); any other type makes nothing and answers nullptr.
  static TweenCase* NextFrame(TweenCallback callback, int framesOffset = 1, bool unscaledTime = false,
                              TweenType type = TweenType::Update);

  // Timed routines on the facility's own object.
  static engine::Coroutine InvokeCoroutine(engine::Routine routine);
  static void StopCustomCoroutine(engine::Coroutine coroutine);

  // While open, every started tween is also added to the collection being built.
  static std::shared_ptr<TweenCaseCollection> BeginTweenCaseCollection();
  static std::shared_ptr<TweenCaseCollection> EndTweenCaseCollection();

  static std::uint64_t UpdateFramesCount() { return Lists().Frames(TweenType::Update); }
  static std::uint64_t FixedUpdateFramesCount() { return Lists().Frames(TweenType::Fixed); }
  static std::uint64_t LateUpdateFramesCount() { return Lists().Frames(TweenType::Late); }
  static const std::vector<std::shared_ptr<TweenCase>>& UpdateTweens() { return Lists().Slots(TweenType::Update); }
  static const std::vector<std::shared_ptr<TweenCase>>& FixedTweens() { return Lists().Slots(TweenType::Fixed); }
  static const std::vector<std::shared_ptr<TweenCase>>& LateTweens() { return Lists().Slots(TweenType::Late); }

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDestroy() override;
};

#include "game/tween/tween_case_collection.h"
#include "game/tween/tween_case_condition.h"
#include "game/tween/tween_extensions.h"
#include "game/tween/tween_init_module.h"
