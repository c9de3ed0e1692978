#include "engine/platform/clock.h"

#include <emscripten.h>

namespace engine {

// The page's monotonic clock (performance.now), in milliseconds.
double Clock::Seconds() { return emscripten_get_now() / 1000.0; }

}  // namespace engine
