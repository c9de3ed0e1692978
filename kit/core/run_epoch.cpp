/*
 * Answers a count that a hook, registered on the first call, raises.
 */
#include "kit/core/run_epoch.h"

#include "engine/core/engine.h"

std::uint64_t KitRunEpoch() {
  static std::uint64_t epoch = 0;
  // Static initialisation runs once, so later calls add no second hook.
  static const bool hooked = [] {
    engine::Engine::AddHook(engine::FramePhase::Reset, [] { ++epoch; });
    return true;
  }();
  (void)hooked;
  return epoch;
}
