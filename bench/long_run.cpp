// A day-long run in small: the real program plays 5,000 levels in one process, as
// `unpark --headless --autoplay 5000 --size 720x1280` does from a fresh data folder, and
// 500 levels near the run's start are compared with its last 500: levels per wall second,
// levels per second of the program's own CPU time (steadier on a busy machine) and its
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
#include <iterator>
#include <sstream>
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

// CPU seconds `pid` has used (user and system), from /proc: on a shared machine its rate
// tells the program's own cost apart from the time other processes take.
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  const auto close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  double ticks = 0;
  // After the name: state is field 3; utime and stime are fields 14 and 15.
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i >= 14) ticks += std::strtod(field.c_str(), nullptr);
  return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

struct Sample {
  double seconds, cpuSeconds, rssMb;
};
}  // namespace

int main(int argc, char** argv) {
  int levels = 5000;
  if (argc > 1 && argv[1][0] != '-') levels = std::atoi(argv[1]);
  // Another build of the program, to compare with (an older commit's, say).
  const char* program = argc > 2 && argv[2][0] != '-' ? argv[2] : UNPARK_BINARY;
  // The first 150 levels are the designed ones in order, the small boards first; after them
  // every level is a random pick of those. Both windows are taken from the picks, so they
  // hold the same mix of boards: 500 levels after the designed ones, and the last 500.
  constexpr int kDesigned = 150;
  const int window = std::max(1, std::min(500, (levels - kDesigned) / 4));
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
      samples.push_back({std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                         CpuSeconds(pid), RssMb(pid)});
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
  const auto rate = [&](std::size_t from, std::size_t to, double Sample::*clock) {
    const double t0 = from == 0 ? 0 : samples[from - 1].*clock;
    return static_cast<double>(to - from) / (samples[to - 1].*clock - t0);
  };
  const std::size_t n = samples.size(), w = static_cast<std::size_t>(window);
  const std::size_t first = levels > kDesigned + 2 * window ? kDesigned : 0;
  const double startRate = rate(first, first + w, &Sample::seconds), endRate = rate(n - w, n, &Sample::seconds);
  const double startCpu = rate(first, first + w, &Sample::cpuSeconds), endCpu = rate(n - w, n, &Sample::cpuSeconds);
  const double startRss = samples[first + w - 1].rssMb, endRss = samples[n - 1].rssMb;
  std::printf("long run: %d levels in %.1f s\n", levels, samples.back().seconds);
  std::printf("  levels %zu-%zu: %.1f levels/s (%.1f per CPU second), RSS %.1f MB\n", first + 1, first + w, startRate,
              startCpu, startRss);
  std::printf("  levels %zu-%zu: %.1f levels/s (%.1f per CPU second), RSS %.1f MB\n", n - w + 1, n, endRate, endCpu,
              endRss);
  std::printf("  end/start: speed %.2f (per CPU second %.2f), memory %.2f\n", endRate / startRate, endCpu / startCpu,
              endRss / startRss);
  std::printf("  %s", summary.c_str());
  return 0;
}
