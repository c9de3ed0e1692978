/*
 * Reads the steady clock in seconds, so setting the wall clock never makes time run backwards.
 */
#include "engine/platform/clock.h"

#include <chrono>

namespace engine {

double Clock::Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine
