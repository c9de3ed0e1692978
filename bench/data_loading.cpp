// Loading the shipped level database (files read, parsed and validated), and the board
// placement every car, obstacle and pedestrian runs when it is spawned.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "data/board_placement.h"
#include "data/level_database.h"
#include "engine/core/resources.h"

static void BM_LoadLevelDatabase(benchmark::State& state) {
  int levels = 0;
  for (auto _ : state) {
    engine::Resources::UnloadAll();
    const LevelDatabase* db = LevelDatabase::Load();
    levels = db ? db->LevelsCount() : -1;
    benchmark::DoNotOptimize(db);
  }
  state.counters["levels"] = levels;
  engine::Resources::UnloadAll();
}
BENCHMARK(BM_LoadLevelDatabase);

static void BM_PlaceOnBoard(benchmark::State& state) {
  const int headings[] = {0, 90, 180, 270, -90};
  std::uint64_t allocs = 0, calls = 0;
  int i = 0;
  for (auto _ : state) {
    const std::uint64_t before = bench::AllocationCount();
    BoardPlacement p = PlaceOnBoard({1, 3}, {i % 7, i % 5}, headings[i % 5], 10);
    benchmark::DoNotOptimize(p);
    allocs += bench::AllocationCount() - before;
    ++calls;
    ++i;
  }
  state.counters["allocs_per_call"] = static_cast<double>(allocs) / static_cast<double>(calls);
}
BENCHMARK(BM_PlaceOnBoard);

BENCHMARK_MAIN();
