#pragma once
// A level-play world per test: a clean kit (fresh engine, stored settings and the data
// folder in a temporary folder), physics, the UI and both tween facilities, a level database
// and a shop catalogue built in code, and the plain templates of level_world.h.
//
// Tests add their levels with AddLevel, then StartGame builds the game scene the way the
// shipped scene does and runs its first frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui_system.h"
#include "game/boot/game_boot.h"
#include "game/level/level_pool_handler.h"
#include "game/progress/prefs_settings.h"
#include "game/progress/record_manager.h"
#include "game/pool/pool.h"
#include "game/tween/tween.h"
#include "kit/ads/ads_manager.h"
#include "kit/tween/tween_manager.h"
#include "kit_core/kit_fixture.h"
#include "level_world.h"

namespace leveltest {

// Car kinds of the test database: 1 x 2, 1 x 3, 1 x 4.
enum CarKind { kShort = 0, kVan = 1, kTruck = 2 };
constexpr int kPedestrian = LevelDatabase::kPedestrianKind;

struct CarAt {
  int kind;
  int x, y;
  int angle = 0;
};
struct ObstacleAt {
  int kind;
  int x, y;
};

class LevelTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    ResetStatics();
    engine::Time::timeScale = 1.f;
    engine::Random::InitState(1234);
    engine::Physics::Reset();
    // The game's own start-up with the plain templates of level_world.h instead of the
    // shipped ones; StartGame builds the scene.
    BootGame({.start = GameBootDefinition::Start::Nothing, .shippedTemplates = false, .sdkEmulator = false,
              .systemLogs = false});

    RegisterMaterials();
    RegisterTemplates();
    BuildDatabase();
    catalogue = BuildCatalogue();
  }

  void TearDown() override {
    StoreController::Shutdown();  // writes its save into the data folder while it exists
    PoolManager::DestroyAll();
    engine::Engine::Reset();
    ResetStatics();
    engine::Time::timeScale = 1.f;
    KitTest::TearDown();
  }

  static void ResetStatics() { ResetLevelStatics(); }

  // ---- the level database ----

  Level* AddLevel(int w, int h, const std::vector<CarAt>& cars, const std::vector<ObstacleAt>& obstacles = {},
                  const std::vector<Vector2Int>& wayPoints = {}) {
    auto level = std::make_unique<Level>();
    level->size = {w, h};
    for (const CarAt& c : cars)
      level->movableObjects.push_back({database->movableObjects[static_cast<size_t>(c.kind)].get(), {c.x, c.y}, c.angle});
    for (const ObstacleAt& o : obstacles)
      level->obstacles.push_back({database->obstacles[static_cast<size_t>(o.kind)].get(), {o.x, o.y}, 0});
    level->wayPoints = wayPoints;
    level->name = "Level_" + std::to_string(database->levels.size() + 1);
    database->levels.push_back(std::move(level));
    return database->levels.back().get();
  }
  // `n` short cars heading up the board, column by column.
  Level* AddLevelWithCars(int w, int h, int n) {
    std::vector<CarAt> cars;
    for (int i = 0; i < n; ++i) cars.push_back({kShort, i % w, 2 * (i / w)});
    return AddLevel(w, h, cars);
  }

  // ---- the game scene ----

  // Builds the scene as the shipped one does (camera, shop, controllers, game flow with its
  // references) and runs the first frame, in which the game starts behind the logo.
  void StartGame() {
    const GameSceneObjects scene = BuildGameScene(database.get(), catalogue.get());
    game = scene.game;
    camera = scene.camera;
    cameraController = scene.cameraController;
    engine::Engine::Frame();
  }
  // The game started at level `id` (counters stored before), played up to touch on.
  void StartPlaying(int id) {
    GameController::SetCurrentLevelId(id);
    GameController::SetActualLevelId(id);
    StartGame();
    UntilPlaying();
  }
  // Lets a bounce-in (or any routine of up to `seconds`) run to its end.
  static void Run(double seconds) { engine::Engine::RunSeconds(seconds); }
  // Up to the moment touch is on: bounce-in done and the level-ready step run.
  static void UntilPlaying() { Run(1.2); }

  const Level* LevelAt(int id) const { return database->GetLevel(id); }
  static std::vector<MovableController*> Cars() { return LevelObjectsSpawner::movables; }
  static const engine::Prefab* Page(const std::string& path) { return engine::Resources::LoadPrefab(path); }
  static const engine::Prefab* MainPage() { return ConfigManager::UIConfig()->Main(); }
  static bool MainOpen() { return UIManager::IsOpened(MainPage()); }

  // ---- fixtures built once per test ----

  std::unique_ptr<LevelDatabase> database;
  std::unique_ptr<StoreDatabase> catalogue;
  GameController* game = nullptr;
  engine::Camera* camera = nullptr;
  CameraController* cameraController = nullptr;

 private:
  void BuildDatabase() {
    database = std::make_unique<LevelDatabase>();
    for (int i = 0; i < 10; ++i) database->obstacles.push_back(std::make_unique<Obstacle>());
    const Vector2Int sizes[3] = {{1, 2}, {1, 3}, {1, 4}};
    for (int i = 0; i < 3; ++i) {
      auto kind = std::make_unique<MovableObject>();
      kind->index = i;
      kind->size = sizes[i];
      database->movableObjects.push_back(std::move(kind));
    }
    database->palette = {"LevelTest/Red", "LevelTest/Blue", "LevelTest/Green"};
    database->grayMaterial = "LevelTest/Gray";
  }

};

}  // namespace leveltest
