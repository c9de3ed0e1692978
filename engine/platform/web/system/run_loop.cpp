#include "engine/platform/run_loop.h"

#include <emscripten.h>

#include <utility>

namespace engine {
namespace {
// The browser calls the frame after Run has returned: the loop's state outlives it.
struct LoopState {
  RunLoop::Step step;
  std::function<void()> onEnd;
};
LoopState& Loop() {
  static LoopState s;
  return s;
}

void Frame() {
  LoopState& s = Loop();
  if (s.step && s.step()) return;
  emscripten_cancel_main_loop();
  s.step = nullptr;
  if (auto onEnd = std::exchange(s.onEnd, nullptr)) onEnd();
}
}  // namespace

// The browser's frame callback (requestAnimationFrame) paces the frames: it follows the
// display and slows down by itself in a hidden tab, so the wanted rate is not used.
void RunLoop::Run(Step step, Rate, std::function<void()> onEnd) {
  Loop() = {std::move(step), std::move(onEnd)};
  emscripten_set_main_loop(Frame, 0, 0);
}

}  // namespace engine
