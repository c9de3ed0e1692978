// The whole game, headless: a bot's swipes through the real input path win level 1 and
// the level-complete page opens.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/options.h"
#include "app/runner.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "game/ui/page_registry.h"
#include "game/ui/ui_manager.h"

TEST(AutoplayTest, ScriptedSwipesWinTheFirstLevel) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("unpark-autoplay-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // Two seconds of splash come before the game scene.
  auto parsed = app::ParseOptions({"--headless", "--autoplay", "--seconds", "12", "--data-dir", dir.string(),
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

// A counted run from a fresh data folder: every level won through the pages, the game
// quits by itself, and the saved progress stands on the level after the last one.
TEST(AutoplayTest, ACountedRunPlaysLevelAfterLevelAndQuits) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("unpark-autoplay-n-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  auto parsed = app::ParseOptions({"--headless", "--autoplay", "3", "--size", "720x1280", "--data-dir", dir.string(),
                                   "--dump-state", (dir / "state.json").string()});
  ASSERT_EQ(parsed.error, "");
  testing::internal::CaptureStdout();
  ASSERT_EQ(app::Run(parsed.options), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("level 1: won in "), std::string::npos) << out;
  EXPECT_NE(out.find("level 3: won in "), std::string::npos) << out;
  EXPECT_NE(out.find("autoplay: 3 won, 0 lost, "), std::string::npos) << out;
  std::ifstream in(dir / "state.json");
  const auto state = nlohmann::json::parse(in);
  EXPECT_EQ(state["CurrentLevelId"].get<int>(), 3);
  EXPECT_EQ(state["CoinsCount"].get<int>(), 10 + 20 + 30);  // each level's coins were paid
  fs::remove_all(dir);
}

// Tests and tools boot the game more than once in one process: a run after an earlier one
// must play frame for frame as the first did, whatever the earlier run left behind (its
// pools, the order its routines were handed slots in, the statics of every page it
// opened). Level 10 for eight seconds: the bot's swipes start early there, and where its
// cars are tells two runs apart. A class whose statics are not reset shows here.
namespace {
// With `opened`, every registered page opens once the game scene is up (the splash takes
// two seconds) and `opened` counts those that did.
nlohmann::json PlayLevelTen(const std::string& name, size_t* opened = nullptr) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("unpark-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "prefs.json") << R"({"settings_CurrentLevelID":{"int":9},"settings_ActualLevelID":{"int":9}})";
  int frame = 0;
  // After the UI has routed the frame's pointer events (its hook, order 0, is installed once
  // per process): otherwise the first run would open the pages before a swipe sent in the
  // frame before reaches the board, and a later run after it.
  const int hook = engine::Engine::AddHook(engine::FramePhase::FrameBegin, [&frame, opened] {
    if (!opened || ++frame != 200) return;
    for (const std::string& path : RegisteredPageTemplates())
      if (UIManager::Open(engine::Resources::LoadPrefab(path))) ++*opened;
  }, 1);
  auto parsed = app::ParseOptions({"--headless", "--autoplay", "--frames", "480", "--data-dir", dir.string(),
                                   "--dump-state", (dir / "state.json").string()});
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(app::Run(parsed.options), 0);
  engine::Engine::RemoveHook(hook);
  std::ifstream in(dir / "state.json");
  nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
  fs::remove_all(dir);
  return state;
}
}  // namespace

TEST(AutoplayTest, ARunAfterAnotherInTheSameProcessPlaysTheSameFrames) {
  const nlohmann::json first = PlayLevelTen("autoplay-again");
  const nlohmann::json second = PlayLevelTen("autoplay-again");
  ASSERT_TRUE(first.is_object());
  ASSERT_FALSE(first["cars"].empty());  // not won yet: the cars on the lot or driving off are compared
  EXPECT_EQ(first, second) << nlohmann::json::diff(first, second).dump(1);
}

TEST(AutoplayTest, ARunThatOpenedEveryPageLeavesTheNextRunAsAFreshOne) {
  size_t openedFirst = 0, openedSecond = 0;
  const nlohmann::json first = PlayLevelTen("every-page", &openedFirst);
  const nlohmann::json second = PlayLevelTen("every-page", &openedSecond);
  ASSERT_TRUE(first.is_object());
  ASSERT_FALSE(first["cars"].empty());
  EXPECT_GE(RegisteredPageTemplates().size(), 9u);
  EXPECT_EQ(openedFirst, RegisteredPageTemplates().size());
  EXPECT_EQ(openedSecond, openedFirst);
  EXPECT_EQ(first, second) << nlohmann::json::diff(first, second).dump(1);
}

// The game's own assets with levels 2 and 3 replaced, and a data folder starting on level 2.
class AutoplayFromStuckBoards : public testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    dir_ = fs::temp_directory_path() / ("unpark-autoplay-stuck-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    fs::copy(UNPARK_ASSETS_DIR, dir_ / "assets", fs::copy_options::recursive);
    // Level 2: no car is free at the start; car 0 slides right one cell against car 1,
    // which frees car 3's way up, and then the rest leave in turn.
    std::ofstream(dir_ / "assets/Levels/Level_2.json") << R"({"size": [6, 7],
      "obstacles": [{"obstacle": 0, "position": [0, 2], "angle": 0}, {"obstacle": 0, "position": [4, 1], "angle": 0},
                    {"obstacle": 0, "position": [5, 4], "angle": 0}, {"obstacle": 0, "position": [1, 6], "angle": 0}],
      "movableObjects": [{"movableObject": 0, "position": [2, 2], "angle": 90}, {"movableObject": 0, "position": [4, 2], "angle": 0},
                         {"movableObject": 1, "position": [4, 4], "angle": 90}, {"movableObject": 0, "position": [1, 4], "angle": 0}]})";
    // Level 3: one car leaves, the other slides between two barrels for ever.
    std::ofstream(dir_ / "assets/Levels/Level_3.json") << R"({"size": [6, 6],
      "obstacles": [{"obstacle": 1, "position": [0, 2], "angle": 0}, {"obstacle": 1, "position": [5, 2], "angle": 0}],
      "movableObjects": [{"movableObject": 0, "position": [3, 2], "angle": 90}, {"movableObject": 0, "position": [1, 4], "angle": 0}]})";
    std::ofstream(dir_ / "data/prefs.json")
        << R"({"settings_CurrentLevelID":{"int":1},"settings_ActualLevelID":{"int":1}})";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(AutoplayFromStuckBoards, PlansTheBumpThatWinsAndReplaysALostBoard) {
  auto parsed = app::ParseOptions({"--headless", "--autoplay", "2", "--assets-dir", (dir_ / "assets").string(),
                                   "--data-dir", (dir_ / "data").string()});
  ASSERT_EQ(parsed.error, "");
  testing::internal::CaptureStdout();
  EXPECT_EQ(app::Run(parsed.options), 1);  // not every level was won
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("level 2: won in "), std::string::npos) << out;
  EXPECT_NE(out.find(", 5 moves, 1 bumps"), std::string::npos) << out;
  EXPECT_NE(out.find("level 3: lost (no way out, replayed) in "), std::string::npos) << out;
  EXPECT_NE(out.find("autoplay: 1 won, 1 lost, "), std::string::npos) << out;
}
