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
#include "kit/tween/tween_facility.h"
#include "kit/tween/tween_lists.h"

class TweenCaseCollection;
class TweenCaseCondition;

class Tween : public TweenFacility<Tween> {
 public:
  // Sizes the three lists (running tweens are kept).
  static void Init(int updateCapacity, int fixedCapacity, int lateCapacity, bool systemLogs);
  static bool systemLogs;

  // The shared component, or nullptr before one was created.
  static Tween* Instance();
  static TweenLists& Lists();

  // Runs `callback` with the case on every tick until it calls Complete or Kill.
  static TweenCaseCondition* DoWaitForCondition(engine::InplaceFunction<void(TweenCaseCondition*)> callback,
                                                bool unscaledTime = false, TweenType type = TweenType::Update);
  // Timed routines on the facility's own object.
  static engine::Coroutine InvokeCoroutine(engine::Routine routine);
  static void StopCustomCoroutine(engine::Coroutine coroutine);

  // While open, every started tween is also added to the collection being built.
  static std::shared_ptr<TweenCaseCollection> BeginTweenCaseCollection();
  static std::shared_ptr<TweenCaseCollection> EndTweenCaseCollection();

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
