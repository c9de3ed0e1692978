// Ticking 10,000 running tweens on the frame list, beside the same 10,000 float tweens in
// the tweeny library, and the churn of 1,000 tweens started and completed every frame.
#include <benchmark/benchmark.h>

#include <tweeny/tweeny.h>

#include <vector>

#include "alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/tween/tween.h"

using namespace engine;

namespace {
constexpr int kRunning = 10000;
constexpr int kChurn = 1000;
constexpr float kStep = 1.f / 60.f;
constexpr float kLongLength = 1e7f;  // never completes during the run

// Gives each benchmark a fresh engine with a tween list of the wanted capacity. The capacity is
// set before CreateComponent, so the module already holds it when the component is made. The
// benchmarks call Tick directly and not Engine::Frame, which is why the time step is written by
// hand here.
void BringUp(int capacity) {
  Engine::Reset();
  Engine::UseFixedClock(60.f);
  TweenInitModule module;
  module.updateCapacity = capacity;
  module.CreateComponent(GameObject::Create("Initialiser"));
  Time::deltaTime = kStep;
  Time::unscaledDeltaTime = kStep;
  Time::timeScale = 1.f;
}

// Per-tween figures of a benchmark that ticks kRunning tweens per iteration.
void ReportPerTween(benchmark::State& state, std::uint64_t ticks, std::uint64_t allocs) {
  // The cast comes before the multiplication, so the product is formed in 64 bits and a long run
  // cannot overflow an int.
  state.SetItemsProcessed(static_cast<std::int64_t>(ticks) * kRunning);
  state.counters["allocs_per_tick"] = static_cast<double>(allocs) / static_cast<double>(ticks);
  // The rate flag multiplies by the iterations and divides by the time, and kInvert turns the
  // result over into seconds per tween. A tick of 50 microseconds gives 50e-6 / 10000 = 5e-9,
  // which the console prints as 5n.
  state.counters["ns_per_tween"] =
      benchmark::Counter(static_cast<double>(kRunning), benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}
}  // namespace

static void BM_TweenTick10000(benchmark::State& state) {
  BringUp(kRunning);
  // Sized in full before the tweens start: each setter keeps a pointer to its element, and a later
  // reallocation would leave those pointers dangling.
  std::vector<float> values(kRunning);
  for (int i = 0; i < kRunning; ++i)
    Tween::DoFloat(0.f, 1.f, kLongLength, [v = &values[i]](float x) { *v = x; })->SetEasing(Ease::Type::QuadOut);
  TweenLists& lists = Tween::Lists();
  for (int i = 0; i < 10; ++i) lists.Tick(TweenType::Update);  // warm up
  std::uint64_t allocs = 0, ticks = 0;
  for (auto _ : state) {
    const std::uint64_t before = bench::AllocationCount();
    lists.Tick(TweenType::Update);
    allocs += bench::AllocationCount() - before;
    ++ticks;
    benchmark::DoNotOptimize(values.data());
  }
  ReportPerTween(state, ticks, allocs);
  // Runs while values still exists, since the setters point into it.
  Engine::Reset();
}
BENCHMARK(BM_TweenTick10000)->Unit(benchmark::kMicrosecond);

static void BM_TweenyTick10000(benchmark::State& state) {
  std::vector<tweeny::tween<float>> tweens;
  tweens.reserve(kRunning);
  for (int i = 0; i < kRunning; ++i)
    tweens.push_back(tweeny::from(0.f).to(1.f).during(static_cast<std::uint32_t>(kLongLength)).via(tweeny::easing::quadraticOut));
  std::vector<float> values(kRunning);
  std::uint64_t allocs = 0, ticks = 0;
  for (auto _ : state) {
    const std::uint64_t before = bench::AllocationCount();
    // Each step advances 16 of the 10,000,000 units given to during(), so a tween would need
    // 625,000 iterations to reach its end. The result is stored in values to match the write done
    // by the setters in BM_TweenTick10000.
    for (int i = 0; i < kRunning; ++i) values[i] = tweens[i].step(16);
    allocs += bench::AllocationCount() - before;
    ++ticks;
    benchmark::DoNotOptimize(values.data());
  }
  ReportPerTween(state, ticks, allocs);
}
BENCHMARK(BM_TweenyTick10000)->Unit(benchmark::kMicrosecond);

// 1,000 zero-length tweens started and completed (callback, removal) every frame.
static void BM_TweenChurn1000(benchmark::State& state) {
  BringUp(kChurn);
  TweenLists& lists = Tween::Lists();
  // Captured by reference in each callback, so it has to outlive the ticks below.
  int completed = 0;
  std::uint64_t allocs = 0, frames = 0;
  for (auto _ : state) {
    // The count spans both the starts and the tick that completes them. There is no warm-up, so
    // what the first frames allocate is averaged in.
    const std::uint64_t before = bench::AllocationCount();
    for (int i = 0; i < kChurn; ++i) Tween::DelayedCall(0.f, [&completed] { ++completed; });
    lists.Tick(TweenType::Update);
    allocs += bench::AllocationCount() - before;
    ++frames;
  }
  benchmark::DoNotOptimize(completed);
  state.SetItemsProcessed(static_cast<std::int64_t>(frames) * kChurn);
  // Divided by tweens and not by frames: 2,000 allocations in a frame of 1,000 tweens would show
  // as 2.
  state.counters["allocs_per_tween"] = static_cast<double>(allocs) / static_cast<double>(frames * kChurn);
  Engine::Reset();
}
BENCHMARK(BM_TweenChurn1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
