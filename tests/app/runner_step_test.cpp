// The run as a step function: a host that calls Runner::Step itself (as a browser's frame
// callback does) plays exactly the run the desktop loop plays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/options.h"
#include "app/runner.h"
#include "engine/core/time.h"
#include "engine/platform/run_loop.h"

namespace {
namespace fs = std::filesystem;

app::Options StepOptions(const fs::path& dir) {
  auto parsed = app::ParseOptions({"--headless", "--frames", "240", "--seed", "5", "--data-dir", (dir / "data").string(),
                                   "--dump-state", (dir / "state.json").string()});
  EXPECT_EQ(parsed.error, "");
  return parsed.options;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(RunnerStepTest, AHostCallingStepPlaysTheSameFramesAsTheLoop) {
  const fs::path base = fs::temp_directory_path() / ("unpark-step-" + std::to_string(::getpid()));
  fs::remove_all(base);
  ASSERT_EQ(app::Run(StepOptions(base / "loop")), 0);

  app::Runner runner(StepOptions(base / "host"));
  ASSERT_TRUE(runner.Start());
  EXPECT_EQ(runner.FrameRate(), 0.0) << "headless frames run back to back";
  const auto first = engine::Time::frameCount;
  int continued = 0;
  while (runner.Step()) ++continued;
  // The 240th frame (the game scene is up by then) runs and answers that the run is over; a later call runs nothing.
  EXPECT_EQ(continued, 239);
  EXPECT_EQ(engine::Time::frameCount - first, 240u);
  EXPECT_FALSE(runner.Step());
  EXPECT_EQ(engine::Time::frameCount - first, 240u);
  EXPECT_EQ(runner.Finish(), 0);

  const std::string loop = ReadText(base / "loop" / "state.json"), host = ReadText(base / "host" / "state.json");
  EXPECT_NE(loop.find("\"cars\""), std::string::npos) << loop;
  EXPECT_EQ(loop, host);
  fs::remove_all(base);
}

TEST(RunnerStepTest, ARunThatCannotStartRunsNoFrameAndSaysWhy) {
  auto parsed = app::ParseOptions({"--headless", "--frames", "5", "--assets-dir", "/nonexistent/unpark-assets"});
  ASSERT_EQ(parsed.error, "");
  app::Runner runner(parsed.options);
  EXPECT_FALSE(runner.Start());
  EXPECT_EQ(runner.ExitCode(), 2);
  EXPECT_FALSE(runner.Step());
  EXPECT_EQ(runner.Finish(), 2);
}

TEST(RunLoopTest, StepsUntilTheStepEndsThenEndsOnce) {
  int steps = 0, ends = 0;
  engine::RunLoop::Run([&steps] { return ++steps < 4; }, [] { return 0.0; }, [&ends, &steps] {
    EXPECT_EQ(steps, 4);
    ++ends;
  });
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(ends, 1);
}

}  // namespace
