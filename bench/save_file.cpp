// Writing and reading the progress record's save file (JSON, AES, Base64, atomic write).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "alloc_counter.h"
#include "engine/core/resources.h"
#include "game/progress/record_manager.h"
#include "kit/core/build_config.h"
#include "kit/core/io_utils.h"

namespace {
// The lambda runs on the first call, so the directory is created once and later calls copy the
// finished path. The process id in its name keeps two runs at the same time from writing the same
// file.
std::string SavePath() {
  static const std::string path = [] {
    auto dir = std::filesystem::temp_directory_path() / ("unpark-bench-save-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return (dir / "SaveData.sav").string();
  }();
  return path;
}

// Registering the config is a side effect the callers rely on: each benchmark builds its record
// here before its first save or serialisation.
RecordData SampleRecord() {
  // No plain companion or log lines: the shipped build's cost without the GM switch.
  auto config = std::make_unique<BuildConfig>();
  config->IsGMEnabled = false;
  engine::Resources::RegisterAsset("OrvexAndroid/BuildConfig", std::move(config));
  RecordData d;
  d.RewardSliderValue = 70;
  d.loginDayNum = 12;
  d.day = 21;
  d.guideDragTime = 340;
  d.SetStoreCarBuyClickTime(5);
  return d;
}
}  // namespace

static void BM_SaveRecord(benchmark::State& state) {
  const RecordData d = SampleRecord();
  std::uint64_t allocs = 0, n = 0;
  for (auto _ : state) {
    const std::uint64_t before = bench::AllocationCount();
    // The path copy returned by SavePath() falls inside the counted span, so its allocation is
    // part of the figure.
    benchmark::DoNotOptimize(IOUtils::SaveData(SavePath(), d));
    allocs += bench::AllocationCount() - before;
    ++n;
  }
  state.counters["allocs_per_save"] = static_cast<double>(allocs) / static_cast<double>(n);
}
BENCHMARK(BM_SaveRecord);

static void BM_ReadRecord(benchmark::State& state) {
  // The one save before the loop gives ReadData a file to read. It is not timed, as the timer
  // starts with the range-for.
  IOUtils::SaveData(SavePath(), SampleRecord());
  for (auto _ : state) benchmark::DoNotOptimize(IOUtils::ReadData<RecordData>(SavePath()));
}
BENCHMARK(BM_ReadRecord);

static void BM_EncryptRecordJson(benchmark::State& state) {
  // Built once outside the loop, so that the JSON step stays out of the encryption time.
  const std::string json = IOUtils::SerializeObject(SampleRecord());
  for (auto _ : state) benchmark::DoNotOptimize(IOUtils::RijndaelEncrypt(json));
}
BENCHMARK(BM_EncryptRecordJson);

BENCHMARK_MAIN();
