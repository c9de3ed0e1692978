#include "engine/platform/desktop/system/frame_pacer.h"

#include <thread>

namespace engine {

void FramePacer::SetRate(double fps) {
  if (!(fps > 0)) fps = 60;
  if (started_ && fps == rate_) return;
  rate_ = fps;
  period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
  started_ = false;  // a new rate starts its own schedule
}

FramePacer::Clock::time_point FramePacer::NextFrame(Clock::time_point now) {
  next_ = started_ ? next_ + period_ : now + period_;
  started_ = true;
  // Behind schedule: the next frame starts now, and the debt is forgotten.
  if (next_ < now) next_ = now;
  return next_;
}

void FramePacer::Wait() {
  const Clock::time_point due = NextFrame(Clock::now());
  std::this_thread::sleep_until(due);
}

}  // namespace engine
