// Ending the program keeps a won level: with the level-complete page open and its coins not
// taken, every normal end (the back key, SIGTERM, the run's limit) pays the normal coins and
// stores the next level, as Next would; ending during play or on the defeat page stores
// nothing new. Driven headless through the events a window sends.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/decode_save.h"
#include "app/options.h"
#include "app/runner.h"
#include "data/config_manager.h"
#include "data/ui_config.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/board/board_flow.h"
#include "game/ui/ui_manager.h"

namespace {
namespace fs = std::filesystem;

bool PageOpen(const engine::Prefab* (UIConfig::*page)() const) {
  const UIConfig* ui = ConfigManager::UIConfig();
  return ui && UIManager::IsOpened((ui->*page)());
}

void PressBack() {
  engine::Input::PushKey(engine::KeyCode::Escape, true);
  engine::Input::PushKey(engine::KeyCode::Escape, false);
}

struct Ending {
  const char* name;
  std::function<void()> act;  // asks for the end; none: the run's limit comes now
};

const Ending kEndings[] = {
    {"BackKey", PressBack},
    {"Sigterm", [] { ::raise(SIGTERM); }},
    {"RunLimit", nullptr},
};

struct Stored {
  int level = -1, coins = -1, gauge = -1;
};

Stored ReadStored(const fs::path& dir) {
  Stored s;
  std::ifstream prefsFile(dir / "prefs.json");
  const auto prefs = nlohmann::json::parse(prefsFile, nullptr, false);
  if (prefs.is_discarded()) return {0, 0, -1};  // no file: nothing ever stored
  s.level = prefs.value("/settings_CurrentLevelID/int"_json_pointer, 0);  // absent: never moved on
  s.coins = prefs.value("/settings_CoinsCountID/int"_json_pointer, 0);
  std::ostringstream out, err;
  if (app::DecodeSave((dir / "Save" / "SaveData.sav").string(), out, err) == 0)
    s.gauge = nlohmann::json::parse(out.str()).value("RewardSliderValue", -1);
  return s;
}

class QuitTest : public ::testing::TestWithParam<Ending> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("unpark-quit-" + std::to_string(::getpid()) + "-" + GetParam().name);
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Plays level 1 with the bot until `until` holds (at most `seconds` of the clock), runs
  // `before` then, ends the run the way of this test and answers the run's exit code.
  int PlayAndEnd(const std::function<bool()>& until, const std::function<void()>& before = {}) {
    auto parsed = app::ParseOptions({"--headless", "--autoplay", "--seconds", "40", "--data-dir", dir_.string()});
    EXPECT_EQ(parsed.error, "");
    app::Runner runner(parsed.options);
    EXPECT_TRUE(runner.Start());
    bool reached = false;
    while (runner.Step())
      if (until()) {
        reached = true;
        break;
      }
    EXPECT_TRUE(reached) << "the run never reached the moment to end it";
    if (before) before();
    if (const Ending& e = GetParam(); e.act) {
      e.act();
      for (int i = 0; i < 5 && runner.Step(); ++i) {
      }
      EXPECT_FALSE(runner.Step()) << e.name << " ended the run";
    }
    return runner.Finish();
  }
  fs::path dir_;
};

TEST_P(QuitTest, ALevelWonIsPaidAndTheNextOneStored) {
  EXPECT_EQ(PlayAndEnd([] { return PageOpen(&UIConfig::Settle); }), 0);
  const Stored s = ReadStored(dir_);
  EXPECT_EQ(s.level, 1) << "level 2 opens next";
  EXPECT_EQ(s.coins, 10) << "level 1's coins";
  EXPECT_EQ(s.gauge, 10) << "the present gauge kept its ten points";
}

TEST_P(QuitTest, DuringPlayOrADefeatNothingNewIsStored) {
  EXPECT_EQ(PlayAndEnd([] { return engine::Time::unscaledTime > 4.0; }), 0);
  Stored s = ReadStored(dir_);
  EXPECT_EQ(s.level, 0);
  EXPECT_EQ(s.coins, 0);
  fs::remove_all(dir_);
  EXPECT_EQ(PlayAndEnd([] { return engine::Time::unscaledTime > 4.0; },
                       [] {
                         GameFlow::LevelFailed = true;
                         UIManager::Open(ConfigManager::UIConfig()->Defeat());
                       }),
            0);
  s = ReadStored(dir_);
  EXPECT_EQ(s.level, 0);
  EXPECT_EQ(s.coins, 0);
}

INSTANTIATE_TEST_SUITE_P(Endings, QuitTest, ::testing::ValuesIn(kEndings),
                         [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

}  // namespace
