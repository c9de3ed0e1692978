// The play loop end to end, headless, through the real input path: the bot's drags win
// level 1, its tap on the level-complete page's next-level button pays the coins and starts
// level 2; the stored settings and the save file hold the progress, and a restart opens
// level 2.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/decode_save.h"
#include "app/options.h"
#include "app/runner.h"

namespace {
namespace fs = std::filesystem;

nlohmann::json RunGame(const fs::path& dir, const std::string& seconds, bool autoplay) {
  std::vector<std::string> args = {"--headless", "--seconds", seconds, "--data-dir", dir.string(), "--dump-state",
                                   (dir / "state.json").string()};
  if (autoplay) args.push_back("--autoplay");
  auto parsed = app::ParseOptions(args);
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(app::Run(parsed.options), 0);
  std::ifstream in(dir / "state.json");
  return nlohmann::json::parse(in);
}

TEST(PlayLoopTest, WinningLevelOnePaysTenCoinsStartsLevelTwoAndARestartOpensIt) {
  const fs::path dir = fs::temp_directory_path() / ("unpark-loop-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // Level 1 is won after about 9 s; the page, the coin flight and the transition take ~5 s.
  const auto state = RunGame(dir, "18", true);
  EXPECT_EQ(state["CurrentLevelId"].get<int>(), 1);
  EXPECT_EQ(state["ActualLevelId"].get<int>(), 1);
  EXPECT_EQ(state["CoinsCount"].get<int>(), 10);
  EXPECT_EQ(state["LevelPassedNum"].get<int>(), 1);
  EXPECT_FALSE(state["WinStage"].get<bool>());
  EXPECT_FALSE(state["cars"].empty()) << "level 2's cars are on the board";
  const auto pages = state["pagesOpen"].get<std::vector<std::string>>();
  EXPECT_NE(std::find(pages.begin(), pages.end(), "MainPage"), pages.end());
  EXPECT_EQ(std::find(pages.begin(), pages.end(), "SettlePage"), pages.end());

  std::ifstream prefsFile(dir / "prefs.json");
  const auto prefs = nlohmann::json::parse(prefsFile);
  EXPECT_EQ(prefs["settings_CurrentLevelID"]["int"].get<int>(), 1);
  EXPECT_EQ(prefs["settings_CoinsCountID"]["int"].get<int>(), 10);

  std::ostringstream out, err;
  ASSERT_EQ(app::DecodeSave((dir / "Save" / "SaveData.sav").string(), out, err), 0) << err.str();
  const auto record = nlohmann::json::parse(out.str());
  EXPECT_EQ(record["RewardSliderValue"].get<int>(), 10) << "one win fills the present gauge by ten points";

  // The pages' reports, in the order the SDK saw them.
  std::ifstream journal(dir / "analytics.jsonl");
  std::vector<std::string> reports;
  for (std::string line; std::getline(journal, line);) {
    const auto call = nlohmann::json::parse(line, nullptr, false);
    if (call.is_discarded() || call["method"] != "CustomEventWithParams") continue;
    for (const auto& [key, value] : call["args"][1].items()) reports.push_back(value.get<std::string>());
  }
  const std::vector<std::string> expected = {"Main_game", "clickBtn_RVSettleMoreCoins", "Settle_game", "Main_game"};
  auto at = reports.begin();
  for (const std::string& e : expected) {
    at = std::find(at, reports.end(), e);
    ASSERT_NE(at, reports.end()) << "no " << e << " in order";
  }

  const auto restarted = RunGame(dir, "2", false);
  EXPECT_EQ(restarted["CurrentLevelId"].get<int>(), 1);
  EXPECT_EQ(restarted["CoinsCount"].get<int>(), 10);
  fs::remove_all(dir);
}

// Runs in one process (tests, tools) each start from their own data folder: a run on a
// fresh folder after one on level 10 with coins starts on level 1 with none.
TEST(PlayLoopTest, ARunReadsItsOwnStoredSettingsNotTheLastRunsOnes) {
  const fs::path base = fs::temp_directory_path() / ("unpark-loop-folders-" + std::to_string(::getpid()));
  fs::remove_all(base);
  fs::create_directories(base / "on-level-10");
  std::ofstream(base / "on-level-10" / "prefs.json")
      << R"({"settings_CurrentLevelID":{"int":9},"settings_ActualLevelID":{"int":9},"settings_CoinsCountID":{"int":250}})";
  const auto played = RunGame(base / "on-level-10", "1", false);
  EXPECT_EQ(played["CurrentLevelId"].get<int>(), 9);
  EXPECT_EQ(played["CoinsCount"].get<int>(), 250);
  const auto fresh = RunGame(base / "fresh", "1", false);
  EXPECT_EQ(fresh["CurrentLevelId"].get<int>(), 0);
  EXPECT_EQ(fresh["ActualLevelId"].get<int>(), 0);
  EXPECT_EQ(fresh["CoinsCount"].get<int>(), 0);
  fs::remove_all(base);
}

}  // namespace
