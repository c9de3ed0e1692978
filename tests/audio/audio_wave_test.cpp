// What comes out of the device: OpenAL Soft's wave writer records the mix to a file, and
// the frequency heard is measured from it. The backend is chosen when OpenAL starts, once
// per process, so the playing half runs in a child process of this test program.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "tests/audio/audio_test_util.h"

extern char** environ;
namespace fs = std::filesystem;
using namespace engine;

namespace {

constexpr const char* kChildFlag = "UNPARK_AUDIO_WAVE_CHILD";

// Child: play a 440 Hz clip at pitch 2 in real time, then close the device so the file is finished.
void PlayIntoWaveWriter() {
  Engine::Reset();
  Engine::UseRealClock();
  auto clip = Tone(440, 1.f, 44100);
  auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  source->set_clip(clip.get());
  source->set_pitch(2.f);
  source->Play();
  ASSERT_TRUE(AudioDevice::IsOpen());
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (source->isPlaying() && std::chrono::steady_clock::now() < until) {
    Engine::Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  Engine::Reset();
  AudioDevice::Close();
}

int RunChild(const fs::path& config) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    if (v.rfind("ALSOFT_", 0) != 0) env.push_back(v);
  }
  env.push_back("ALSOFT_DRIVERS=wave");
  env.push_back("ALSOFT_CONF=" + config.string());
  env.emplace_back(kChildFlag);
  env.back() += "=1";  // appended: `std::string(...) + "=1"` trips a false -Warray-bounds in GCC 12
  std::vector<char*> envp;
  for (auto& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string self = fs::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=AudioWaveBackend.PitchTwoDoublesTheFrequency";
  char* argv[] = {self.data(), filter.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Rising zero crossings per second over the middle of the sounding part.
double EstimateFrequency(const AudioClip& clip) {
  const auto& d = clip.data();
  size_t first = 0, last = d.size();
  while (first < d.size() && std::abs(d[first]) < 2000) ++first;
  while (last > first && std::abs(d[last - 1]) < 2000) --last;
  if (last - first < 1000) return 0.0;
  const size_t margin = (last - first) / 10;
  const size_t from = first + margin, to = last - margin;
  int rising = 0;
  for (size_t i = from + 1; i < to; ++i)
    if (d[i - 1] < 0 && d[i] >= 0) ++rising;
  return rising * static_cast<double>(clip.frequency()) / static_cast<double>(to - from);
}

TEST(AudioWaveBackend, PitchTwoDoublesTheFrequency) {
  if (std::getenv(kChildFlag)) {
    PlayIntoWaveWriter();
    return;
  }
  if (std::system("sox --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed";
  fs::path dir = fs::temp_directory_path() / ("unpark-wave-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path config = dir / "alsoft.conf", raw = dir / "out.wav", mono = dir / "mono.wav";
  std::ofstream(config) << "[wave]\nfile=" << raw.string() << "\n";

  const int code = RunChild(config);
  const bool wrote = fs::exists(raw) && fs::file_size(raw) > 44;
  if (code == 0 && !wrote) {
    fs::remove_all(dir);
    GTEST_SKIP() << "OpenAL Soft's wave writer backend is not available";
  }
  ASSERT_EQ(code, 0) << "the playing child failed";
  ASSERT_TRUE(wrote);
  std::string convert = "sox -q '" + raw.string() + "' -c 1 -b 16 -e signed-integer '" + mono.string() + "' 2>/dev/null";
  ASSERT_EQ(std::system(convert.c_str()), 0);
  auto recorded = AudioClip::LoadWav(mono.string());
  fs::remove_all(dir);
  ASSERT_NE(recorded, nullptr);
  EXPECT_NEAR(EstimateFrequency(*recorded), 880.0, 15.0);
}

}  // namespace
