// A log line made of pieces reads as Str would make it, starts from the stream's defaults,
// reaches a listener intact even when that listener logs, and costs no heap allocation
// once the log's buffers have grown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <new>
#include <string>
#include <vector>

#include "engine/core/log.h"

using namespace engine;

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

// Counts every allocation of this test program (the other tests only pay a counter).
void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// GCC 12 inlines these into delete-expressions and then takes free() of memory from
// operator new for a mismatch; the replacement above allocates with malloc, so it is not.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {
class LogLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetStderrEnabled(false);
    listener = Debug::AddListener([this](LogType, const std::string& line) { lines.push_back(line); });
  }
  void TearDown() override {
    Debug::RemoveListener(listener);
    Debug::SetLogFile("");
    Debug::SetStderrEnabled(true);
  }
  int listener = 0;
  std::vector<std::string> lines;
};
}  // namespace

TEST_F(LogLineTest, PiecesReadAsStrAndEveryLineStartsFromTheDefaults) {
  Debug::Log("level ", 3, " at ", 2.5f, ",", -1);
  Debug::LogWarning(std::hex, 255, std::fixed, std::setprecision(1), " ", 0.25);
  Debug::LogError("n ", 255, " x ", 0.125);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], Str("level ", 3, " at ", 2.5f, ",", -1));
  EXPECT_EQ(lines[1], "ff 0.2");
  EXPECT_EQ(lines[2], "n 255 x 0.125");  // no hex, no fixed precision left over
}

TEST_F(LogLineTest, AListenerThatLogsKeepsTheLineItWasHanded) {
  std::string seenAfter;
  const int nested = Debug::AddListener([&](LogType, const std::string& line) {
    Debug::Log("inner ", 2, " with a line long enough to need the heap");
    seenAfter = line;
  });
  Debug::Log("outer ", 1, " also long enough to need more than the small buffer");
  Debug::RemoveListener(nested);
  EXPECT_EQ(seenAfter, "outer 1 also long enough to need more than the small buffer");
  // The nested line reached the sinks but not the listeners again.
  EXPECT_EQ(lines, std::vector<std::string>{seenAfter});
}

TEST_F(LogLineTest, LinesCostNoAllocationOnceTheBuffersHaveGrown) {
  const auto file = std::filesystem::temp_directory_path() / ("unpark-log-line-" + std::to_string(::getpid()) + ".log");
  Debug::SetLogFile(file.string());
  std::string last;
  const int keeper = Debug::AddListener([&](LogType, const std::string& line) { last.assign(line); });
  Debug::RemoveListener(listener);  // the fixture's listener keeps copies
  listener = keeper;
  const std::string_view longText = "a line well past the short-string buffer of std::string, as a log line is";
  Debug::Log("swipe ", 12345, " car ", 7, " at ", 123.25f, ",", 456.5f, " ", longText);
  Debug::Log(longText);
  const long before = gAllocations.load();
  for (int i = 0; i < 50; ++i) {
    Debug::Log("swipe ", i, " car ", 7, " at ", 123.25f, ",", 456.5f, " ", longText);
    Debug::Log(longText);
  }
  EXPECT_EQ(gAllocations.load() - before, 0);
  EXPECT_EQ(last, longText);
  Debug::SetLogFile("");
  std::filesystem::remove(file);
}
