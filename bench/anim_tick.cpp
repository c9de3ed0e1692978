// Per-frame cost of the animation layer: page tweens and animators ticking, and tweens
// created and killed through the pool.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/anim/animator.h"
#include "engine/anim/page_tween.h"
#include "engine/anim/tween_shortcuts.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"

using namespace engine;

// 500 endless yoyo pulses and 20 kept sequences, ticked once.
static void BM_TweenTick500(benchmark::State& state) {
  Engine::Reset();
  PageTween::KillAll();
  for (int i = 0; i < 500; ++i) {
    Transform* t = GameObject::Create("Pulse")->transform();
    // Durations run from 1.0 s to 1.499 s, so the pulses drift apart and their turns spread over
    // many ticks.
    DoScale(t, 1.1f, 1.f + 0.001f * i).SetLoops(-1, LoopType::Yoyo).SetUpdate(true);
  }
  for (int i = 0; i < 20; ++i) {
    Transform* t = GameObject::Create("Button")->transform();
    Tween seq = PageTween::NewSequence();
    // Endless loops and no auto-kill keep the sequences in place however many iterations the
    // benchmark runs.
    seq.AppendInterval(0.2f).Append(DoScale(t, 1.f, 0.5f)).SetLoops(-1).SetAutoKill(false);
  }
  // Ten ticks go by uncounted, so that the work of starting the tweens stays out of the
  // steady-state figure.
  for (int i = 0; i < 10; ++i) PageTween::Update(TweenUpdate::Normal, 1 / 60.f, 1 / 60.f);
  std::uint64_t allocs = 0, ticks = 0;
  for (auto _ : state) {
    std::uint64_t before = bench::AllocationCount();
    PageTween::Update(TweenUpdate::Normal, 1 / 60.f, 1 / 60.f);
    allocs += bench::AllocationCount() - before;
    ++ticks;
  }
  state.counters["allocs_per_tick"] = static_cast<double>(allocs) / static_cast<double>(ticks);
  PageTween::KillAll();
  Engine::Reset();
}
BENCHMARK(BM_TweenTick500);

// A page-style tween made, played to its end and recycled: records come from the pool.
static void BM_TweenCreatePlayRecycle(benchmark::State& state) {
  Engine::Reset();
  PageTween::KillAll();
  // Done before the counted loop, so that setting up the pool is not charged to the tweens.
  PageTween::Reserve(64);
  Transform* t = GameObject::Create("Bubble")->transform();
  std::uint64_t allocs = 0, n = 0;
  for (auto _ : state) {
    std::uint64_t before = bench::AllocationCount();
    DoScale(t, 1.f, 0.4f);
    // 30 ticks of 1/60 s make 0.5 s, longer than the tween's 0.4 s, so it ends within its own
    // iteration and the next one can reuse its record.
    for (int f = 0; f < 30; ++f) PageTween::Update(TweenUpdate::Normal, 1 / 60.f, 1 / 60.f);
    allocs += bench::AllocationCount() - before;
    ++n;
  }
  state.counters["allocs_per_tween"] = static_cast<double>(allocs) / static_cast<double>(n);
  PageTween::KillAll();
  Engine::Reset();
}
BENCHMARK(BM_TweenCreatePlayRecycle);

// 200 walking pedestrians' animators (looping clip), some switching state each frame.
static void BM_AnimatorTick200(benchmark::State& state) {
  Engine::Reset();
  AnimatorController* c = Resources::Load<AnimatorController>("Animators/Pedestrian");
  // Without the controller there is nothing to measure, so the run reports an error instead of a
  // misleading time.
  if (!c) {
    state.SkipWithError("Animators/Pedestrian missing");
    return;
  }
  std::vector<Animator*> animators;
  for (int i = 0; i < 200; ++i) {
    Animator* a = GameObject::Create("Person")->AddComponent<Animator>();
    a->SetController(c);
    animators.push_back(a);
  }
  for (int i = 0; i < 10; ++i) Animator::TickAll();
  std::uint64_t allocs = 0, ticks = 0;
  int k = 0;
  for (auto _ : state) {
    // One animator is triggered per iteration, going round all 200: iterations 0 to 199 send
    // Blocked, 200 to 399 send Move, then Blocked again. This happens before the counter is read,
    // so the trigger's allocations are left out, though its time is measured.
    animators[k % 200]->SetTrigger((k / 200) % 2 ? "Move" : "Blocked");
    ++k;
    std::uint64_t before = bench::AllocationCount();
    // TickAll takes no time step and no Engine::Frame runs here, so the frame time is set by hand.
    Time::deltaTime = 1 / 60.f;
    Animator::TickAll();
    allocs += bench::AllocationCount() - before;
    ++ticks;
  }
  state.counters["allocs_per_tick"] = static_cast<double>(allocs) / static_cast<double>(ticks);
  Engine::Reset();
}
BENCHMARK(BM_AnimatorTick200);

BENCHMARK_MAIN();
