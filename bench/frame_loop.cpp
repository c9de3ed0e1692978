// One frame with 1,000 objects, each with an Update and a running routine.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

using namespace engine;

namespace {
// Measures the engine's cost per frame: a thousand objects each get a Spinner, whose Update does
// one small sum and whose routine, begun in Start, resumes every frame without ending. The
// benchmark warms up first, then counts allocations around Engine::Frame.
class Spinner : public MonoBehaviour {
 public:
  float angle = 0;
  int ticks = 0;
  void Start() override { StartCoroutine(Tick()); }
  void Update() override { angle += Time::deltaTime * 90.f; }
  Routine Tick() {
    for (;;) {
      ++ticks;
      co_await WaitForNextFrame();
    }
  }
};
}  // namespace

static void BM_Frame1000Objects(benchmark::State& state) {
  // Clears objects left over, so the thousand made below are the whole load.
  Engine::Reset();
  Engine::UseFixedClock(60.f);
  for (int i = 0; i < 1000; ++i) GameObject::Create("obj")->AddComponent<Spinner>();
  for (int i = 0; i < 10; ++i) Engine::Frame();  // warm up: starts, list growth
  bench::RunCountingAllocations(state, "allocs_per_frame", [] { Engine::Frame(); });
  Engine::Reset();
}
BENCHMARK(BM_Frame1000Objects)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
