#pragma once
// The frame loop. One frame, in order:
//   fixed steps (each: starts, FixedUpdate, the after-fixed hooks, physics and its messages),
//   starts, Update, routines, late hooks, LateUpdate, rendering and GUI,
//   end-of-frame routines, then destruction of what was destroyed this frame (last, so
//   nothing processed this frame finds a dead object), then frame-end hooks (saving).
#include <functional>

namespace engine {

enum class FramePhase {
  FrameBegin,     // input and scene loads are applied
  AfterFixedUpdate,  // per-physics-step lists (tweens) run here
  Physics,        // the collision world steps and sends its messages
  AfterUpdate,    // per-frame lists that run after Update
  AfterLateUpdate,
  Render,
  Gui,            // the immediate-mode GUI pass wraps the behaviours' OnGUI
  FrameEnd,       // after destruction: stored settings are written here
  Reset,          // not part of a frame: runs first thing in Engine::Reset (shutdown, tests),
                  // so modules can drop what belongs to the run that ends (requests, queues)
  Count
};

class Engine {
 public:
  // Resets time, the world and the scenes (tests call it in their fixtures). Hooks stay:
  // modules install them once per process.
  static void Reset();
  // The clock: a fixed step per frame (tests, headless) or the real clock (windowed).
  static void UseFixedClock(float framesPerSecond);
  static void UseRealClock();
  static bool UsesFixedClock();

  static void Frame();
  static void RunFrames(int count);
  // Runs frames until `seconds` of unscaled time have passed on the clock.
  static void RunSeconds(double seconds);

  // Hooks run in the order of `order`, then of registration. Answers an id for removal.
  static int AddHook(FramePhase phase, std::function<void()> fn, int order = 0);
  static void RemoveHook(int id);

  static int maxFixedStepsPerFrame;
};

}  // namespace engine
