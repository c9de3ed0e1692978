// The whole game headless with the bot: ten levels from a fresh data folder, as
// `unpark --headless --autoplay 10 --size 720x1280` plays them. The counter "x_real_time"
// is game seconds per wall second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "app/auto_player.h"
#include "app/options.h"
#include "app/runner.h"
#include "engine/core/log.h"

namespace {
void BM_AutoplayTenLevels(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("unpark-bench-autoplay-" + std::to_string(::getpid()));
  double simulated = 0, wall = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(dir);
    auto parsed = app::ParseOptions({"--headless", "--autoplay", "10", "--size", "720x1280", "--data-dir", dir.string()});
    std::ostringstream quiet;
    std::streambuf* out = std::cout.rdbuf(quiet.rdbuf());  // the per-level lines
    engine::Debug::SetStderrEnabled(false);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const int code = app::Run(parsed.options);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += AutoPlayer::runSimulatedSeconds;
    std::cout.rdbuf(out);
    if (code != 0) {
      std::cerr << quiet.str();
      state.SkipWithError("a level was lost");
      break;
    }
  }
  fs::remove_all(dir);
  state.counters["x_real_time"] = wall > 0 ? simulated / wall : 0;
  state.counters["game_s_per_run"] = simulated / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AutoplayTenLevels)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace

BENCHMARK_MAIN();
