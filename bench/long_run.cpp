// A day-long run in small: the real program plays 5,000 levels in one process, as
// `unpark --headless --autoplay 5000 --size 720x1280` does from a fresh data folder, and the
// run's first and last 500 levels are compared: levels per wall second and the process's
// resident memory (VmRSS) when each window ends. A leak or a slowdown that grows with the
// levels played shows as the end falling behind the start.
//
//   bench_long_run [LEVELS [PROGRAM]]   (default 5000 levels of the program built beside it;
//                                        benchmark flags of `make bench` are ignored)
//
// One run, not repeated: it takes minutes.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
// Resident memory of `pid` in MB, from /proc (0 when it cannot be read).
double RssMb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  return 0;
}

struct Sample {
  double seconds, rssMb;
};
}  // namespace

int main(int argc, char** argv) {
  int levels = 5000;
  if (argc > 1 && argv[1][0] != '-') levels = std::atoi(argv[1]);
  // Another build of the program, to compare with (an older commit's, say).
  const char* program = argc > 2 && argv[2][0] != '-' ? argv[2] : UNPARK_BINARY;
  const int window = std::min(500, levels / 4 > 0 ? levels / 4 : 1);
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("unpark-bench-long-run-" + std::to_string(::getpid()));
  fs::remove_all(dir);

  int out[2];
  if (::pipe(out) != 0) return 1;
  const std::string count = std::to_string(levels), data = dir.string();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::close(out[0]);
    ::close(out[1]);
    std::freopen("/dev/null", "w", stderr);
    ::execl(program, program, "--headless", "--autoplay", count.c_str(), "--size", "720x1280",
            "--data-dir", data.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  std::FILE* lines = ::fdopen(out[0], "r");
  const auto start = std::chrono::steady_clock::now();
  // One sample per level won, taken when its line arrives.
  std::vector<Sample> samples;
  samples.reserve(static_cast<std::size_t>(levels));
  char buf[512];
  std::string summary;
  while (std::fgets(buf, sizeof buf, lines)) {
    const std::string line = buf;
    if (line.rfind("level ", 0) == 0) {
      samples.push_back({std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), RssMb(pid)});
    } else if (line.rfind("autoplay: ", 0) == 0) {
      summary = line;
    }
  }
  std::fclose(lines);
  int status = 0;
  ::waitpid(pid, &status, 0);
  fs::remove_all(dir);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || static_cast<int>(samples.size()) < levels) {
    std::fprintf(stderr, "bench_long_run: the run failed after %zu levels: %s", samples.size(), summary.c_str());
    return 1;
  }
  const auto rate = [&](std::size_t from, std::size_t to) {
    const double t0 = from == 0 ? 0 : samples[from - 1].seconds;
    return static_cast<double>(to - from) / (samples[to - 1].seconds - t0);
  };
  const std::size_t n = samples.size(), w = static_cast<std::size_t>(window);
  const double startRate = rate(0, w), endRate = rate(n - w, n);
  const double startRss = samples[w - 1].rssMb, endRss = samples[n - 1].rssMb;
  std::printf("long run: %d levels in %.1f s\n", levels, samples.back().seconds);
  std::printf("  levels %zu-%zu: %.1f levels/s, RSS %.1f MB\n", std::size_t{1}, w, startRate, startRss);
  std::printf("  levels %zu-%zu: %.1f levels/s, RSS %.1f MB\n", n - w + 1, n, endRate, endRss);
  std::printf("  end/start: speed %.2f, memory %.2f\n", endRate / startRate, endRss / startRss);
  std::printf("  %s", summary.c_str());
  return 0;
}
