// The whole game, headless: a bot's swipes through the real input path win level 1 and
// the level-complete page opens.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/options.h"
#include "app/runner.h"

TEST(AutoplayTest, ScriptedSwipesWinTheFirstLevel) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("unpark-autoplay-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  auto parsed = app::ParseOptions({"--headless", "--autoplay", "--seconds", "10", "--data-dir", dir.string(),
                                   "--dump-state", (dir / "state.json").string()});
  ASSERT_EQ(parsed.error, "");
  ASSERT_EQ(app::Run(parsed.options), 0);
  std::ifstream in(dir / "state.json");
  const auto state = nlohmann::json::parse(in);
  EXPECT_TRUE(state["WinStage"].get<bool>());
  EXPECT_TRUE(state["cars"].empty());
  const auto pages = state["pagesOpen"].get<std::vector<std::string>>();
  EXPECT_NE(std::find(pages.begin(), pages.end(), "SettlePage"), pages.end());
  EXPECT_EQ(state["LevelPassedNum"].get<int>(), 1);
  fs::remove_all(dir);
}
