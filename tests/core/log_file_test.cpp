// The log file stays bounded: at its size limit it becomes "<path>.1" and a new one starts,
// both when a long run writes past the limit and when a big log is found at start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/file_store.h"
#include "engine/core/log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// The whole file, or "" when it cannot be read.
std::string Slurp(const fs::path& p) { return engine::ReadFile(p.string()).value_or(""); }

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("unpark-log-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    log = dir / "unpark.log";
    Debug::SetStderrEnabled(false);
  }
  void TearDown() override {
    Debug::SetLogFile("");
    Debug::SetStderrEnabled(true);
    fs::remove_all(dir);
  }
  fs::path dir, log;
};
}  // namespace

TEST_F(LogFileTest, WritingPastTheLimitKeepsOneOldCopyAndLosesNoRecentLine) {
  constexpr std::uintmax_t limit = 1000;
  Debug::SetLogFile(log.string(), limit);
  for (int i = 0; i < 500; ++i) Debug::Log(Str("line ", i));
  Debug::SetLogFile("");
  ASSERT_TRUE(fs::exists(log.string() + ".1"));
  EXPECT_FALSE(fs::exists(log.string() + ".2"));
  EXPECT_LT(fs::file_size(log), limit);
  EXPECT_LT(fs::file_size(log.string() + ".1"), limit + 20);  // at most one line past the limit
  // The old copy and the current file together end with the newest lines, in order.
  const std::string both = Slurp(log.string() + ".1") + Slurp(log);
  EXPECT_EQ(both.substr(both.size() - 9), "line 499\n");
  EXPECT_NE(both.find("line 450\nline 451\n"), std::string::npos);
}

TEST_F(LogFileTest, ABigLogFoundAtOpenIsSetAsideAndASmallOneAppendedTo) {
  {
    std::ofstream(log) << std::string(2000, 'x') << '\n';
    std::ofstream(log.string() + ".1") << "older copy\n";
  }
  Debug::SetLogFile(log.string(), 1000);
  Debug::LogWarning("after start");
  Debug::SetLogFile("");
  EXPECT_EQ(Slurp(log), "warning: after start\n");
  EXPECT_EQ(Slurp(log.string() + ".1").size(), 2001u);  // replaces the older copy

  Debug::SetLogFile(log.string(), 1000);
  Debug::Log("second run");
  Debug::SetLogFile("");
  EXPECT_EQ(Slurp(log), "warning: after start\nsecond run\n");
}
