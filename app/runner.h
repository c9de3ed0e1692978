#pragma once
// The program's run: boot, one frame at a time, shutdown. The platform's run loop
// (engine/platform/run_loop.h) drives the frames, so nothing here sleeps or blocks: a
// desktop loop and a browser's frame callback call the same Step.
#include "app/options.h"

namespace app {

class Runner {
 public:
  explicit Runner(Options options);
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // Finds the assets, boots the engine and the game, opens the window or the offscreen
  // surface. False (said on stderr) when the run cannot start; ExitCode() tells why.
  bool Start();
  // One frame: the window's events, the engine's frame, the picture shown. Answers false,
  // without running a frame, once the run is over (its limit, a quit); also false after
  // the frame that ends it.
  bool Step();
  // Frames per second the platform loop should keep after this frame; 0 when frames run
  // back to back (headless, on the fixed clock).
  double FrameRate() const;
  // The end of the run: the screenshot and state dump asked for, then a clean shutdown.
  // Answers the process exit code. Call once, after the last Step.
  int Finish();
  int ExitCode() const { return exitCode_; }

 private:
  bool Over() const;

  Options o_;
  bool windowed_ = false;
  bool screenshot_ = false;
  bool graphics_ = false;
  bool started_ = false;
  long frames_ = 0;
  double endTime_ = 0.0;
  int renderHook_ = 0;
  int safeAreaHook_ = 0;
  int exitCode_ = 0;
};

// Boots the engine and the game, runs frames on the platform's loop until the run's
// limit or a quit, and shuts down cleanly. Answers the process exit code.
int Run(const Options& options);

}  // namespace app
