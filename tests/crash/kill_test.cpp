// Kills the real game with SIGKILL at random moments while the autoplay bot wins level
// after level (and the game saves), then checks that everything it left in its data
// folder still reads back:
// - prefs.json parses; the level count and the coins never go backwards, and the level
//   played is never past the count;
// - the save decodes with `unpark --decode-save`; StoreData.dat, the notification
//   schedule and the GM copy of the save parse; the SDK call journal has whole lines only;
// - nothing was set aside as corrupt;
// - a temporary file left by a kill is gone once the game has started again.
//
//   crash_kill_test UNPARK [--min-kills N] [--max-seconds S] [--seed N] [--max-delay-ms MS]
//
// Runs until N kills (100 by default) have happened, and fails when that takes longer
// than S seconds of wall time (600: a loaded two-core machine still gets there, an idle
// one finishes in well under a minute); the seed makes the kill moments repeatable.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Starts `args` with its output going to `out` (or /dev/null); answers the child's pid.
pid_t Spawn(const std::vector<std::string>& args, const std::string& out = "/dev/null") {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int null = ::open("/dev/null", O_WRONLY);
  if (fd >= 0) ::dup2(fd, STDOUT_FILENO);
  if (null >= 0) ::dup2(null, STDERR_FILENO);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  std::_Exit(127);
}

int Wait(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

struct Progress {
  long current = 0, actual = 0, coins = 0;
};

long StoredInt(const json& prefs, const char* key) {
  const auto it = prefs.find(std::string("settings_") + key);
  if (it == prefs.end() || !it->is_object() || !it->contains("int") || !(*it)["int"].is_number_integer()) return 0;
  return (*it)["int"].get<long>();
}

bool ParsesAsJson(const fs::path& p) { return !json::parse(Slurp(p), nullptr, false).is_discarded(); }

class KillTest {
 public:
  KillTest(std::string unpark, fs::path dir) : unpark_(std::move(unpark)), dir_(std::move(dir)) {}

  // One kill and the checks after it; false (printed) on the first fault.
  bool KillOnce(std::chrono::milliseconds delay, unsigned long long seed) {
    const pid_t pid = Spawn({unpark_, "--headless", "--autoplay", "150", "--seed", std::to_string(seed),
                             "--data-dir", dir_.string()});
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    const int code = Wait(pid);
    // A run may end by itself before the kill (the bot reports a level it could not win
    // with exit code 1); only a death by another signal is a crash.
    if (code > 128 && code != 128 + SIGKILL) return Fail("the game died of signal " + std::to_string(code - 128));
    if (code != 128 + SIGKILL) {
      ++endedByThemselves_;
      return CheckFolder();
    }
    ++kills_;
    return CheckFolder();
  }

  // The files as a fresh start would find them.
  bool CheckFolder() {
    std::vector<fs::path> temporaries;
    for (const auto& e : fs::recursive_directory_iterator(dir_)) {
      const std::string name = e.path().filename().string();
      if (name.find(".corrupt-") != std::string::npos) return Fail(e.path().string() + " was set aside as corrupt");
      if (name.find(".tmp") != std::string::npos) temporaries.push_back(e.path());
    }
    const fs::path prefsPath = dir_ / "prefs.json";
    if (fs::exists(prefsPath)) {
      const json prefs = json::parse(Slurp(prefsPath), nullptr, false);
      if (prefs.is_discarded() || !prefs.is_object()) return Fail("prefs.json does not parse");
      const Progress now{StoredInt(prefs, "CurrentLevelID"), StoredInt(prefs, "ActualLevelID"),
                         StoredInt(prefs, "CoinsCountID")};
      if (now.current < best_.current || now.coins < best_.coins)
        return Fail("progress went backwards: level " + std::to_string(best_.current) + " -> " +
                    std::to_string(now.current) + ", coins " + std::to_string(best_.coins) + " -> " +
                    std::to_string(now.coins));
      // The level played follows the count up to the last level, then repeats later ones.
      if (now.actual < 0 || now.actual > now.current)
        return Fail("the level played (" + std::to_string(now.actual) + ") does not fit the level count (" +
                    std::to_string(now.current) + ")");
      best_ = now;
    }
    const fs::path save = dir_ / "Save" / "SaveData.sav";
    if (fs::exists(save)) {
      const fs::path decoded = dir_.parent_path() / "decoded.json";
      if (Wait(Spawn({unpark_, "--decode-save", save.string()}, decoded.string())) != 0 || !ParsesAsJson(decoded))
        return Fail("the save does not decode");
    }
    for (const char* name : {"StoreData.dat", "notifications.json", "Save/SaveData.sav.json"}) {
      if (fs::exists(dir_ / name) && !ParsesAsJson(dir_ / name)) return Fail(std::string(name) + " does not parse");
    }
    if (fs::exists(dir_ / "analytics.jsonl")) {
      std::istringstream lines(Slurp(dir_ / "analytics.jsonl"));
      for (std::string line; std::getline(lines, line);)
        if (json::parse(line, nullptr, false).is_discarded()) return Fail("analytics.jsonl has a broken line");
    }
    if (!temporaries.empty()) {
      ++killsLeavingTemporaries_;
      // The next start clears them before it writes anything.
      if (Wait(Spawn({unpark_, "--headless", "--frames", "1", "--data-dir", dir_.string()})) != 0)
        return Fail("the game did not start after a kill");
      for (const fs::path& t : temporaries)
        if (fs::exists(fs::symlink_status(t))) return Fail(t.string() + " remains after the next start");
    }
    return true;
  }

  int kills() const { return kills_; }
  int killsLeavingTemporaries() const { return killsLeavingTemporaries_; }
  int endedByThemselves() const { return endedByThemselves_; }
  const Progress& best() const { return best_; }

 private:
  bool Fail(const std::string& what) {
    std::cerr << "crash_kill_test: after kill " << kills_ << ": " << what << "\n";
    return false;
  }
  std::string unpark_;
  fs::path dir_;
  Progress best_;
  int kills_ = 0;
  int killsLeavingTemporaries_ = 0;
  int endedByThemselves_ = 0;
};
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: crash_kill_test UNPARK [--min-kills N] [--max-seconds S] [--seed N] [--max-delay-ms MS]\n";
    return 2;
  }
  const std::string unpark = fs::absolute(argv[1]).string();
  double seconds = 600;
  int minKills = 100, maxDelayMs = 600;
  unsigned long long seed = 1;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--max-seconds") seconds = std::stod(value);
    else if (flag == "--min-kills") minKills = std::stoi(value);
    else if (flag == "--seed") seed = std::stoull(value);
    else if (flag == "--max-delay-ms") maxDelayMs = std::stoi(value);
    else {
      std::cerr << "crash_kill_test: unknown flag " << flag << "\n";
      return 2;
    }
  }
  const fs::path root = fs::temp_directory_path() / ("unpark-crash-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "data");

  std::mt19937_64 rng(seed);
  // Short delays land in the start-up (the first writes), long ones in play and level ends.
  std::uniform_int_distribution<int> delayMs(0, maxDelayMs);
  KillTest test(unpark, root / "data");
  const auto start = std::chrono::steady_clock::now();
  const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  bool ok = true;
  while (ok && test.kills() < minKills && elapsed() < seconds) ok = test.KillOnce(std::chrono::milliseconds(delayMs(rng)), rng());
  // And a last start after all that must still find a sound folder.
  ok = ok && test.CheckFolder();

  std::cout << "crash_kill_test: " << test.kills() << " kills in " << elapsed() << " s (seed " << seed << "), "
            << test.killsLeavingTemporaries() << " left a temporary file, " << test.endedByThemselves()
            << " runs ended before their kill; progress reached level "
            << test.best().current + 1 << " with " << test.best().coins << " coins\n";
  if (ok && test.kills() < minKills) {
    std::cerr << "crash_kill_test: only " << test.kills() << " kills in " << seconds << " s, wanted " << minKills
              << "\n";
    ok = false;
  }
  if (ok) fs::remove_all(root);
  else std::cerr << "crash_kill_test: the data folder is kept in " << root << "\n";
  return ok ? 0 : 1;
}
