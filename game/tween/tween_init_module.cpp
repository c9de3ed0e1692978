/*
 * Adds the Tween component first, then sizes the lists through the static Init; a null object is
 * reported and returns nullptr with neither done.
 */
#include "game/tween/tween_init_module.h"

#include "engine/core/log.h"
#include "game/tween/tween.h"

Tween* TweenInitModule::CreateComponent(engine::GameObject* initialiser) const {
  ENGINE_FAIL_COND_V(!initialiser, nullptr, "[Tween]: The start-up module needs an object to live on.");
  Tween* tween = initialiser->AddComponent<Tween>();
  Tween::Init(updateCapacity, fixedCapacity, lateCapacity, enableSystemLogs);
  return tween;
}
