#pragma once
// Keeps a window's frame loop at its target rate when the driver does not wait for the
// display (no vsync, e.g. under Xvfb): sleeps until the next frame is due. With vsync at
// the same rate the sleep is next to nothing.
#include <chrono>

namespace engine {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FramePacer(double fps) { SetRate(fps); }
  void SetRate(double fps);
  double Rate() const { return rate_; }

  // The time to wake for the next frame, given the time now: one period after the last
  // one. A loop that fell behind starts the next frame at once and forgets the debt, so
  // it never runs frames back to back to catch up.
  Clock::time_point NextFrame(Clock::time_point now);
  // Sleeps until NextFrame(now).
  void Wait();

 private:
  double rate_ = 60;
  Clock::duration period_{};
  Clock::time_point next_{};
  bool started_ = false;
};

}  // namespace engine
