#pragma once
// A running game scene per test, with the shipped templates: a fresh engine with physics
// and its board layers, the UI and both tween facilities, stored settings in a temporary
// folder, and a level database built from JSON literals. Tests add levels, pick the one to
// start with, call StartGame and then play through the real input path: pointer events
// pushed to the input, routed by the UI to the board's touch element.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "kit_core/kit_fixture.h"
#include "data/config_manager.h"
#include "data/level_database.h"
#include "data/tutorial_database.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"
#include "game/boot/game_boot.h"
#include "game/board/board_layers.h"
#include "game/board/movable_controller.h"
#include "game/board/obstacle_controller.h"
#include "game/board/people_controller.h"
#include "game/board/ui_touch_handler.h"
#include "game/level/camera_controller.h"
#include "game/level/environment_controller.h"
#include "game/level/game_controller.h"
#include "game/level/game_statics.h"
#include "game/boot/game_scene.h"
#include "game/level/level_controller.h"
#include "game/level/level_objects_spawner.h"
#include "game/level/level_pool_handler.h"
#include "game/progress/prefs_settings.h"
#include "game/progress/record_manager.h"
#include "game/pool/pool.h"
#include "game/templates/game_templates.h"
#include "game/templates/template_tuning.h"
#include "game/tween/tween.h"
#include "game/ui/pages/emoji_page/emoji_page.h"
#include "game/store/store_controller.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_page_anim_event_trigger.h"
#include "kit/core/game_settings_prefs.h"
#include "kit/core/messenger_internal.h"
#include "kit/tween/tween_manager.h"

// Readable vectors in failure messages.
namespace glm {
inline void PrintTo(const vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace glm

namespace boardtest {

using engine::Vector2;
using engine::Vector3;

// Car kinds of the database (as shipped): 1 x 2, 1 x 3, 1 x 4.
enum CarKind { kCar = 0, kVan = 1, kTruck = 2 };
// Obstacle kinds used here: a 1 x 1 cone, the 2 x 1 gate, the pedestrian.
enum ObstacleKind { kCone = 0, kGate = 6, kPedestrian = 9 };

// The kinds and tables of the shipped database, without its level files.
inline nlohmann::json DatabaseJson() {
  nlohmann::json j = {
      {"levels", nlohmann::json::array()},
      {"obstacles", nlohmann::json::array()},
      {"movableObjects",
       {{{"index", 0}, {"size", {1, 2}}}, {{"index", 1}, {"size", {1, 3}}}, {{"index", 2}, {"size", {1, 4}}}}},
      {"Palette", {"Materials/CarRed", "Materials/CarBlue", "Materials/CarYellow"}},
      {"GrayMaterial", "Materials/CarGray"},
      {"challengeRewardDatas", nlohmann::json::array()}};
  const int sizes[10][2] = {{1, 1}, {1, 1}, {1, 2}, {2, 2}, {1, 1}, {1, 3}, {2, 1}, {2, 3}, {3, 3}, {1, 1}};
  for (const auto& s : sizes) j["obstacles"].push_back({{"size", {s[0], s[1]}}});
  for (int i = 0; i < 14; ++i) j["challengeRewardDatas"].push_back({{"RewardType", 0}, {"RewardIndex", 10}});
  return j;
}

// {kind, x, y, angle}
struct Placed {
  int kind, x, y, angle = 0;
};

inline nlohmann::json LevelJson(int w, int h, const std::vector<Placed>& cars, const std::vector<Placed>& obstacles = {},
                                const std::vector<std::pair<int, int>>& wayPoints = {}) {
  nlohmann::json j = {{"size", {w, h}},
                      {"obstacles", nlohmann::json::array()},
                      {"movableObjects", nlohmann::json::array()},
                      {"wayPoints", nlohmann::json::array()}};
  for (const Placed& c : cars)
    j["movableObjects"].push_back({{"movableObject", c.kind}, {"position", {c.x, c.y}}, {"angle", c.angle}});
  for (const Placed& o : obstacles)
    j["obstacles"].push_back({{"obstacle", o.kind}, {"position", {o.x, o.y}}, {"angle", o.angle}});
  for (auto [x, y] : wayPoints) j["wayPoints"].push_back({x, y});
  return j;
}

class BoardTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    ResetStatics();
    engine::Time::timeScale = 1.f;
    engine::Random::InitState(4321);
    savedScreen_ = {engine::Screen::width, engine::Screen::height};
    engine::Screen::width = 1080;
    engine::Screen::height = 1920;

    // The game's own start-up, without a scene: StartGame loads the shipped game scene.
    engine::Physics::Reset();
    engine::EventSystem::Reset();
    TemplateTuning::Reload();
    BootGame({.start = GameBootDefinition::Start::Nothing, .sdkEmulator = false, .systemLogs = false});

    database = LevelDatabase::FromJson(DatabaseJson(), "BoardTest.json");
    ASSERT_NE(database, nullptr);
  }

  void TearDown() override {
    StoreController::Shutdown();
    PoolManager::DestroyAll();
    engine::Engine::Reset();
    ResetStatics();
    engine::Screen::width = savedScreen_.first;
    engine::Screen::height = savedScreen_.second;
    engine::Time::timeScale = 1.f;
    KitTest::TearDown();
  }

  static void ResetStatics() { ResetGameStatics(); }

  // ---- levels ----

  // Adds a level; answers its id.
  int AddLevel(const nlohmann::json& j) {
    auto level = Level::FromJson(j, "Level_" + std::to_string(database->levels.size() + 1) + ".json", *database);
    EXPECT_NE(level, nullptr) << j.dump();
    database->levels.push_back(std::move(level));
    database->levelPaths.push_back("Levels/Level_" + std::to_string(database->levels.size()));
    return database->LevelsCount() - 1;
  }

  // Levels 0 and 1 of the contact tests. Level 0: one car on a 4 x 4 board that drives
  // straight off the lot. Level 1: on a 7 x 7 board, car 0 at the bottom of column 3 heading
  // up, car 1 at the top of the same column, car 2 beside it in column 4, and a cone in
  // column 1 row 0 with car 3 below it.
  void AddContactLevels() {
    AddLevel(LevelJson(4, 4, {{kCar, 0, 0}}));
    AddLevel(LevelJson(7, 7, {{kCar, 3, 5, 0}, {kCar, 3, 0, 0}, {kCar, 4, 0, 0}, {kCar, 1, 5, 0}}, {{kCone, 1, 0, 0}}));
  }

  // Builds the game scene with this database, starts level `levelId` (stored as the player's
  // progress, so level 0's first-level tutorial marks apply only when asked for) and runs
  // until the cars have bounced in and touch is on.
  void StartGame(int levelId) {
    GameController::SetCurrentLevelId(levelId);
    GameController::SetActualLevelId(levelId);
    engine::Resources::RegisterAsset("LevelDatabase", std::move(database));
    // The shipped tutorial belongs to the shipped levels; a test guides its own or none.
    engine::Resources::RegisterAsset("TutorialDatabase",
                                     tutorials ? std::move(tutorials) : std::make_unique<TutorialDatabase>());
    db = LevelDatabase::Load();
    ASSERT_NE(db, nullptr);
    ASSERT_TRUE(engine::SceneManager::LoadScene(GameScene::kName));
    engine::Engine::Frame();
    ASSERT_TRUE(RunUntil([] { return UITouchHandler::Enabled; }, 5.0)) << "touch never came on";
    // Let the last bounce-in settle.
    Run(0.5);
  }

  // ---- the clock ----

  static void Run(double seconds) { engine::Engine::RunSeconds(seconds); }
  static void Frames(int n) { engine::Engine::RunFrames(n); }
  // Frames until `done` answers true, at most `seconds` of game time.
  static bool RunUntil(const std::function<bool()>& done, double seconds) {
    const int frames = static_cast<int>(seconds * 60.0) + 1;
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      engine::Engine::Frame();
    }
    return done();
  }

  // ---- the board ----

  static std::vector<MovableController*> Cars() { return LevelObjectsSpawner::movables; }
  static MovableController* Car(int i) { return LevelObjectsSpawner::GetCar(i); }
  static ObstacleController* Obstacle(int i) {
    return i < static_cast<int>(LevelObjectsSpawner::obstacles.size()) ? LevelObjectsSpawner::obstacles[static_cast<size_t>(i)]
                                                                       : nullptr;
  }
  static PeopleController* Person() {
    return LevelObjectsSpawner::peoples.empty() ? nullptr : LevelObjectsSpawner::peoples.front();
  }
  static const Level* Current() { return LevelController::CurrentLevel; }

  // ---- input ----

  static Vector2 ScreenOf(const Vector3& world) {
    const Vector3 s = CameraController::MainCamera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // The screen point over the middle of a car's roof.
  static Vector2 ScreenOf(const MovableController* car) { return ScreenOf(car->Position() + Vector3(0, 0.6f, 0)); }

  // A finger's tap on the middle of a button: the press in one frame, the release in the next.
  static void Tap(const engine::Button* button) {
    ASSERT_NE(button, nullptr);
    const engine::Rect r = static_cast<const engine::RectTransform*>(button->transform())->ScreenRect();
    const Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    engine::Input::PushPointer(engine::PointerEvent::Type::Down, centre);
    engine::Input::PushPointer(engine::PointerEvent::Type::Up, centre);
    engine::Engine::Frame();  // the press
    engine::Engine::Frame();  // the release
  }
  static void Press(Vector2 p) {
    engine::Input::PushPointer(engine::PointerEvent::Type::Down, p);
    engine::Engine::Frame();
  }
  static void MoveTo(Vector2 p) {
    engine::Input::PushPointer(engine::PointerEvent::Type::Move, p);
    engine::Engine::Frame();
  }
  static void Release(Vector2 p) {
    engine::Input::PushPointer(engine::PointerEvent::Type::Up, p);
    engine::Engine::Frame();
  }
  // A finger pressing at `from`, moving by `finger` pixels (in two steps, as a finger does)
  // and lifting.
  static void SwipeAt(Vector2 from, Vector2 finger) {
    Press(from);
    MoveTo(from + finger * 0.1f);
    MoveTo(from + finger);
    Release(from + finger);
  }
  static void Swipe(const MovableController* car, Vector2 finger) { SwipeAt(ScreenOf(car), finger); }

  // Swipes that send a car along +X, −X, +Z, −Z whatever its heading (a finger moving
  // right, left, up, down the screen).
  static constexpr float kFar = 120.f;
  static Vector2 FingerFor(const Vector3& direction) {
    if (direction.x > 0.5f) return {kFar, 0};
    if (direction.x < -0.5f) return {-kFar, 0};
    if (direction.z > 0.5f) return {0, kFar};
    return {0, -kFar};
  }

  std::unique_ptr<LevelDatabase> database;
  // The guided levels of the next StartGame (none when left empty).
  std::unique_ptr<TutorialDatabase> tutorials;
  const LevelDatabase* db = nullptr;

 private:
  std::pair<int, int> savedScreen_{0, 0};
};

}  // namespace boardtest
