/*
 * Repeats the step until it answers false, then calls onEnd if given; without a positive rate the
 * next step follows with no wait.
 */
#include "engine/platform/run_loop.h"

#include "engine/platform/desktop/system/frame_pacer.h"

namespace engine {

void RunLoop::Run(Step step, Rate rate, std::function<void()> onEnd) {
  FramePacer pacer(60);
  while (step()) {
    const double fps = rate ? rate() : 0.0;
    if (fps <= 0) continue;
    pacer.SetRate(fps);
    pacer.Wait();
  }
  if (onEnd) onEnd();
}

}  // namespace engine
