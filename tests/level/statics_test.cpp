// A fresh run starts from every static's start-up value: what one run (or test) left in the
// game's statics must not leak into the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "data/kinds.h"
#include "data/level_database.h"
#include "engine/core/static_resets.h"
#include "game/board/ui_touch_handler.h"
#include "game/level/camera_controller.h"
#include "game/level/game_controller.h"
#include "game/level/game_statics.h"
#include "game/level/level_controller.h"
#include "game/progress/record_manager.h"
#include "game/progress/time_controller.h"
#include "game/audio/game_audio_controller.h"
#include "game/ui/pages/emoji_page/emoji_page.h"
#include "game/ui/pages/fly_coin_page/fly_coin.h"
#include "game/ui/pages/fly_coin_page/fly_coin_page.h"
#include "kit/ads/ads_manager.h"

// Gives a spread of the game's static fields values that differ from their start-up ones, calls
// ResetGameStatics once, and checks that each field is back at its start. A field whose start-up
// value equals the value set here would prove nothing, so a new static needs a clearly different
// one. Some fields are written through GameFlow and LevelFlow but read back through GameController
// and LevelController.
TEST(GameStaticsTest, ResetLeavesNothingOfTheRunBefore) {
  const Level level;
  CameraController::hfov = 1.2f;
  RecordManager::filePath = "/old/data/Save/SaveData.sav";
  RecordManager::Initted = true;
  RecordManager::Data.loginDayNum = 7;
  TimeController::DeltaTime = 1.f / 60.f;
  GameAudioController::lastSpawnPitch = 1.5f;
  GameAudioController::lastHidePitch = 0.8f;
  GameAudioController::soundsAsked = 12;
  FlyCoinPage::particlesPlayed = 3;
  FlyCoin::hasComplete = true;
  EmojiPage::shown[1] = 2;
  GameFlow::LevelFailed = true;
  // This flag starts as true, so the leftover value has to be false. A reset that simply zeroed
  // everything would fail here.
  GameFlow::canReSetLevel = false;
  // Points at a local of this test, so a pointer that survived the reset would dangle once the
  // test returns.
  LevelFlow::CurrentLevel = &level;
  UITouchHandler::Enabled = true;
  AdsManager::interstitialRequests = 4;
  MovableObject::templateLookup = [](int) -> const engine::Prefab* { return nullptr; };

  ResetGameStatics();

  EXPECT_EQ(CameraController::hfov, 0.f);
  EXPECT_TRUE(RecordManager::filePath.empty());
  EXPECT_FALSE(RecordManager::Initted);
  EXPECT_EQ(RecordManager::Data.loginDayNum, 0);
  EXPECT_EQ(TimeController::DeltaTime, 0.f);
  EXPECT_EQ(GameAudioController::lastSpawnPitch, 0.f);
  EXPECT_EQ(GameAudioController::lastHidePitch, 0.f);
  EXPECT_EQ(GameAudioController::soundsAsked, 0);
  EXPECT_EQ(FlyCoinPage::particlesPlayed, 0);
  EXPECT_FALSE(FlyCoin::hasComplete);
  EXPECT_EQ(EmojiPage::shown[1], 0);
  EXPECT_FALSE(GameController::LevelFailed);
  EXPECT_TRUE(GameController::canReSetLevel);
  EXPECT_EQ(LevelController::CurrentLevel, nullptr);
  EXPECT_FALSE(UITouchHandler::Enabled);
  EXPECT_EQ(AdsManager::interstitialRequests, 0);
  // An empty std::function converts to false, which shows that the lambda set above is gone.
  EXPECT_FALSE(MovableObject::templateLookup);
}

// Every class (or namespace) of the game that keeps mutable statics registers its reset
// beside them (UNPARK_STATIC_RESET), and the registration is linked into the program. Read
// from the headers: a static data member, or a namespace's inline variable, that is not a
// constant.
TEST(GameStaticsTest, EveryClassWithStaticsRegistersItsReset) {
  namespace fs = std::filesystem;
  // Statics that need no reset, and why.
  const std::set<std::string> exempt = {
      "PrefsSettings",  // a handle to its object, empty once the world is cleared
      "Tween",          // systemLogs: set by Init at every boot
  };
  const std::regex owner(R"(^(?:class|struct|namespace) (\w+)[^;]*$)");
  const std::regex member(R"(^\s+static (?!(?:inline )?(?:constexpr|const |void |class |struct ))[\w:<>*, ]+ \w+(?: =.*|\{.*\}|\[.*\].*)?;)");
  const std::regex namespaceVariable(R"(^inline (?!constexpr|const )[\w:<>*]+ \w+ = .*;)");
  std::set<std::string> withStatics;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(UNPARK_SOURCE_DIR) / "game")) {
    if (entry.path().extension() != ".h") continue;
    std::ifstream in(entry.path());
    std::string line, current;
    std::smatch m;
    while (std::getline(in, line)) {
      if (std::regex_match(line, m, owner)) {
        current = m[1];
      } else if (!current.empty() && (std::regex_search(line, member) || std::regex_search(line, namespaceVariable))) {
        withStatics.insert(current);
      }
    }
  }
  ASSERT_GE(withStatics.size(), 15u);  // the reading above found the game's statics
  const std::vector<std::string_view> names = engine::StaticResets::RegisteredNames();
  for (const std::string& name : withStatics) {
    if (exempt.count(name)) continue;
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name << " keeps statics and registers no reset";
  }
}
