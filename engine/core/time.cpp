/*
 * Restores the starting values of all clocks and steps, leaving maximumDeltaTime as it was set.
 */
#include "engine/core/time.h"

namespace engine {
void Time::Reset() {
  deltaTime = unscaledDeltaTime = 0.f;
  fixedDeltaTime = fixedUnscaledDeltaTime = 0.02f;
  timeScale = 1.f;
  time = unscaledTime = fixedTime = realtimeSinceStartup = 0.0;
  frameCount = 0;
  inFixedTimeStep = false;
}
}  // namespace engine
