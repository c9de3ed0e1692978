// The whole game headless with the bot, as `unpark --headless --autoplay 10 --size 720x1280`
// plays ten levels from a fresh data folder: the real program, started afresh each time
// (start-up included). The counter "x_real_time" is game seconds per wall second, read
// from the program's own summary line.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {
// Runs the command and answers its standard output ("" when it could not run or failed).
std::string Output(const std::string& command) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf;
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  return ::pclose(p) == 0 ? out : std::string();
}

void BM_AutoplayTenLevels(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("unpark-bench-autoplay-" + std::to_string(::getpid()));
  double simulated = 0, wall = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(dir);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    // Appended piece by piece: GCC 12 mistakes the chained concatenation for an overflow.
    std::string command = UNPARK_BINARY;
    command += " --headless --autoplay 10 --size 720x1280 --data-dir '";
    command += dir.string();
    command += "' 2>/dev/null";
    const std::string out = Output(command);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // "autoplay: 10 won, 0 lost, 142.2 s simulated in 0.2 s (588 x real time)"
    const auto at = out.find(" lost, ");
    if (out.find("autoplay: 10 won, 0 lost") == std::string::npos || at == std::string::npos) {
      state.SkipWithError("a level was lost or the program failed");
      break;
    }
    simulated += std::stod(out.substr(at + 7));
  }
  fs::remove_all(dir);
  state.counters["x_real_time"] = wall > 0 ? simulated / wall : 0;
}
BENCHMARK(BM_AutoplayTenLevels)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace

BENCHMARK_MAIN();
