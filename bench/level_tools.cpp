// The level tools' whole paths: making one big level, and checking the shipped set as
// `unpark-levels check` does (reading every file, validating and solving it).
#include <benchmark/benchmark.h>

#include "data/level_database.h"
#include "engine/core/log.h"
#include "tools/solver/commands.h"
#include "tools/solver/level_generator.h"

namespace {
// Times the level generator and the level checker on the shipped assets. ShippedKinds loads the
// database once, before the timed loop, and its kinds feed the generator; the checker is given the
// assets folder again in each iteration.
solver::Kinds ShippedKinds() {
  engine::Debug::SetStderrEnabled(false);
  engine::Resources::SetRoot(tools::DefaultAssetsDir());
  const LevelDatabase* db = LevelDatabase::Load();
  // Without a database the kinds are empty, so the null pointer is not dereferenced.
  return db ? solver::Kinds::Of(*db) : solver::Kinds{};
}

void BM_Generate15x15With40Cars(benchmark::State& state) {
  const solver::Kinds kinds = ShippedKinds();
  solver::GenerateOptions o;
  o.size = {15, 15};
  o.cars = 40;
  o.obstacles = 6;
  o.pedestrian = true;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    // Seeds run 1, 2, 3 and so on, so the time is a mean over different levels, with the same
    // sequence in every run.
    o.seed = seed++;
    solver::Generated g = solver::Generate(o, kinds);
    benchmark::DoNotOptimize(g);
    if (!g.error.empty()) state.SkipWithError(g.error.c_str());
  }
}
BENCHMARK(BM_Generate15x15With40Cars)->Unit(benchmark::kMillisecond);

void BM_CheckShippedLevels(benchmark::State& state) {
  engine::Debug::SetStderrEnabled(false);
  std::size_t levels = 0;
  for (auto _ : state) {
    std::string error;
    auto reports = tools::CheckLevels(tools::DefaultAssetsDir(), error);
    levels = reports.size();
    benchmark::DoNotOptimize(reports);
  }
  state.counters["levels"] = static_cast<double>(levels);
}
BENCHMARK(BM_CheckShippedLevels)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
