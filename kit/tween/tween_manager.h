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
#include "kit/tween/tween_facility.h"
#include "kit/tween/tween_lists.h"
#include "kit/tween/tween_operations.h"

class TweenManager : public TweenFacility<TweenManager> {
 public:
  // The shared manager, created on first use.
  static TweenManager* Instance();
  // The lists, with the manager that ticks them brought up first.
  static TweenLists& Lists();

  // Sizes the lists (the kit starts with 300, 30 and 0) and logs the manager's name.
  static void Init(int updateCapacity, int fixedCapacity, int lateCapacity, bool systemLogs);
  static bool systemLogs;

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
