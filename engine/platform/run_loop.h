#pragma once
// The run loop: calls the program's frame step until the step answers false. The desktop
// loop keeps the pace itself (it sleeps until the next frame is due); a browser hands the
// step to its frame callback instead, so the step itself must never sleep, wait or block.
#include <functional>

namespace engine {

class RunLoop {
 public:
  // One frame; false ends the run.
  using Step = std::function<bool()>;
  // Frames per second wanted for the next frame, asked after each step; 0 or less runs the
  // next frame at once (headless runs on a fixed clock).
  using Rate = std::function<double()>;

  // Runs `step` until it answers false, then calls `onEnd` once. On the desktop this
  // returns after `onEnd`; a platform whose frames are driven by its host may return
  // before the first frame, so whatever the step needs must outlive this call.
  static void Run(Step step, Rate rate, std::function<void()> onEnd);
};

}  // namespace engine
