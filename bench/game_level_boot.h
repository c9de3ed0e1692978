#pragma once
// Boots the game headless as the program does, on a fresh data folder, starting on the
// level at database index `levelIndex`: what benchmarks of whole levels start from.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/boot/game_boot.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/player_prefs.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "game/level/game_controller.h"
#include "game/level/game_statics.h"
#include "game/store/store_controller.h"

namespace bench {

// Drops everything a previous run of the game left: the shop's state, objects, pools and
// routines (the engine's reset), statics, settings and assets; the random source starts
// where the program's does, so every repetition plays the same game.
inline void ResetGame() {
  using namespace engine;
  StoreController::Shutdown();
  Engine::Reset();
  ResetGameStatics();
  PlayerPrefs::Close();
  Resources::UnloadAll();
  Random::InitState(Random::kDefaultSeed);
}

inline void BootGameAtLevel(int levelIndex, int width = 1280, int height = 720) {
  using namespace engine;
  ResetGame();
  Application::isHeadless = true;
  Engine::UseFixedClock(60.f);
  Screen::width = width;
  Screen::height = height;
  Input::Install();
  const auto dir = std::filesystem::temp_directory_path() / ("unpark-bench-level-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  Application::SetPersistentDataPath(dir.string());
  PlayerPrefs::Open((dir / "prefs.json").string());
  GameController::SetCurrentLevelId(levelIndex);
  GameController::SetActualLevelId(levelIndex);
  BootGame();
}

// Runs frames until the game scene is in (the splash goes first); false after `maxFrames`.
inline bool RunPastSplash(int maxFrames = 1200) {
  for (int i = 0; i < maxFrames; ++i) {
    if (GameController::LevelDatabase()) return true;
    engine::Engine::RunFrames(1);
  }
  return GameController::LevelDatabase() != nullptr;
}

}  // namespace bench
