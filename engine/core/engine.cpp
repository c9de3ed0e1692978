/*
 * Advances the game one frame at a time. Frame takes a delta from the fixed or the real clock,
 * publishes it through Time, spends the scaled part in fixed steps, then calls World's passes with
 * hook lists between them. Hooks, clock mode and leftover time share one LoopState; Reset drops
 * the leftover time but keeps the hooks and the mode.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <vector>

#include "engine/core/player_prefs.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/clock.h"

namespace engine {
namespace {
struct Hook {
  int id;
  int order;
  std::function<void()> fn;
};
struct LoopState {
  std::vector<Hook> hooks[static_cast<int>(FramePhase::Count)];
  int nextId = 1;
  bool fixedClock = true;
  double fixedFrame = 1.0 / 60.0;
  double accumulator = 0.0;
  double last = 0.0;  // the platform clock's seconds at the last real-clock frame
  bool hasLast = false;
};
LoopState& Loop() {
  static LoopState s;
  return s;
}
void RunHooks(FramePhase phase) {
  auto& v = Loop().hooks[static_cast<int>(phase)];
  for (size_t i = 0; i < v.size(); ++i) v[i].fn();
}
}  // namespace

int Engine::maxFixedStepsPerFrame = 8;

void Engine::Reset() {
  RunHooks(FramePhase::Reset);
  World::Get().Clear();
  SceneManager::Reset();
  Time::Reset();
  LoopState& s = Loop();
  s.accumulator = 0.0;
  // The next real-clock frame then uses fixedFrame as its delta, not the time elapsed since before
  // the reset.
  s.hasLast = false;
}

void Engine::UseFixedClock(float fps) {
  Loop().fixedClock = true;
  Loop().fixedFrame = fps > 0 ? 1.0 / fps : 1.0 / 60.0;
}
void Engine::UseRealClock() {
  Loop().fixedClock = false;
  Loop().hasLast = false;
}
bool Engine::UsesFixedClock() { return Loop().fixedClock; }

int Engine::AddHook(FramePhase phase, std::function<void()> fn, int order) {
  LoopState& s = Loop();
  auto& v = s.hooks[static_cast<int>(phase)];
  Hook h{s.nextId++, order, std::move(fn)};
  // upper_bound lands behind equal orders, which keeps registration order: with orders 0, 0, 5 a
  // new 0 goes in at index 2.
  auto it = std::upper_bound(v.begin(), v.end(), order, [](int o, const Hook& x) { return o < x.order; });
  v.insert(it, std::move(h));
  return s.nextId - 1;
}

void Engine::RemoveHook(int id) {
  for (auto& v : Loop().hooks) std::erase_if(v, [id](const Hook& h) { return h.id == id; });
}

void Engine::Frame() {
  LoopState& s = Loop();
  World& w = World::Get();

  // Clock.
  double dt;
  if (s.fixedClock) {
    dt = s.fixedFrame;
  } else {
    const double now = Clock::Seconds();
    dt = s.hasLast ? now - s.last : s.fixedFrame;
    s.last = now;
    s.hasLast = true;
  }
  // Capped before the clocks below advance, so a long stall counts as at most maximumDeltaTime, in
  // unscaled time too.
  dt = std::min(dt, static_cast<double>(Time::maximumDeltaTime));
  Time::frameCount++;
  Time::unscaledDeltaTime = static_cast<float>(dt);
  Time::deltaTime = static_cast<float>(dt * Time::timeScale);
  Time::unscaledTime += dt;
  Time::realtimeSinceStartup += dt;
  Time::time += Time::deltaTime;

  SceneManager::Tick();
  RunHooks(FramePhase::FrameBegin);

  // Fixed steps on scaled time.
  s.accumulator += Time::deltaTime;
  const float frameDelta = Time::deltaTime;
  int steps = 0;
  // The 1e-9 absorbs rounding in the sums. With a 0.02 step and 0.05 of scaled time, two steps run
  // and about 0.01 waits for the next frame.
  while (s.accumulator + 1e-9 >= Time::fixedDeltaTime && Time::timeScale > 0.f && steps < maxFixedStepsPerFrame) {
    s.accumulator -= Time::fixedDeltaTime;
    ++steps;
    Time::inFixedTimeStep = true;
    Time::deltaTime = Time::fixedDeltaTime;
    Time::fixedTime += Time::fixedDeltaTime;
    w.RunStarts();
    w.RunFixedUpdate();
    RunHooks(FramePhase::AfterFixedUpdate);
    RunHooks(FramePhase::Physics);
    Time::inFixedTimeStep = false;
  }
  // At the cap, no more than one step of backlog is kept: with 8 steps of 0.02, a delta of 0.3
  // leaves 0.14, cut to 0.02, so slow frames do not pile up work.
  if (steps == maxFixedStepsPerFrame) s.accumulator = std::min(s.accumulator, static_cast<double>(Time::fixedDeltaTime));
  Time::deltaTime = frameDelta;

  w.RunStarts();
  w.RunUpdate();
  w.TickRoutines(RoutinePhase::Frame);
  RunHooks(FramePhase::AfterUpdate);
  w.RunLateUpdate();
  RunHooks(FramePhase::AfterLateUpdate);
  RunHooks(FramePhase::Render);
  RunHooks(FramePhase::Gui);
  w.TickRoutines(RoutinePhase::EndOfFrame);

  w.TickDelayedDestroy();
  w.FlushDestroyed();
  RunHooks(FramePhase::FrameEnd);
  if (PlayerPrefs::Dirty()) PlayerPrefs::Save();
}

void Engine::RunFrames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

void Engine::RunSeconds(double seconds) {
  // The slack spares an extra frame when the deltas add up to just under the target; zero or
  // negative seconds run none.
  double end = Time::unscaledTime + seconds - 1e-9;
  while (Time::unscaledTime < end) Frame();
}

}  // namespace engine
