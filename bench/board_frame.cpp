// The board in play on a 15 x 15 lot with the shipped templates: 60 cars, ten of them
// leaving at once, and a pedestrian walking. Times one physics step and one whole frame,
// and counts allocations per frame while the ten cars are on their way out.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "alloc_counter.h"
#include "game_level_boot.h"
#include "data/level_database.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/application.h"
#include "game/boot/game_boot.h"
#include "engine/core/engine.h"
#include "engine/core/player_prefs.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui_system.h"
#include "game/board/board_layers.h"
#include "game/board/movable_controller.h"
#include "game/board/ui_touch_handler.h"
#include "game/level/game_controller.h"
#include "game/level/game_statics.h"
#include "game/boot/game_scene.h"
#include "game/level/level_controller.h"
#include "game/level/level_objects_spawner.h"
#include "game/level/level_pool_handler.h"
#include "data/config_manager.h"
#include "game/ui/ui_manager.h"
#include "game/progress/prefs_settings.h"
#include "game/pool/pool.h"
#include "game/templates/game_templates.h"
#include "game/tween/tween.h"
#include "game/store/store_controller.h"
#include "game/ui/ui_page_anim_event_trigger.h"
#include "kit/tween/tween_manager.h"

using namespace engine;

namespace {

// Builds the level as JSON so that it goes through the same Level::FromJson parsing as any other
// level. Four row pairs of fifteen cars make 4 x 15 = 60, and kind 0 is the 1 x 2 car in
// Database(), so the two must be changed together.
nlohmann::json DenseLevel() {
  nlohmann::json j = {{"size", {15, 15}}, {"obstacles", nlohmann::json::array()},
                      {"movableObjects", nlohmann::json::array()}, {"wayPoints", {{0, 12}, {14, 12}}}};
  // Rows start at y = 0, 2, 4 and 6, a step equal to the car's length of 2. Entries are listed one
  // pair at a time, so 0 to 14 all lie at y = 0 with x equal to their index.
  for (int pair = 0; pair < 4; ++pair)
    for (int x = 0; x < 15; ++x)
      j["movableObjects"].push_back({{"movableObject", 0}, {"position", {x, 2 * pair}}, {"angle", 0}});
  // Obstacle 9 starts on the first way point, (0, 12), and the row y = 12 lies well clear of the
  // last cars at y = 6.
  j["obstacles"].push_back({{"obstacle", 9}, {"position", {0, 12}}, {"angle", 0}});
  return j;
}

// The level list stays an explicit empty array here: levels are parsed against a finished
// database, so StartDenseBoard appends them afterwards.
nlohmann::json Database() {
  nlohmann::json j = {{"levels", nlohmann::json::array()},
                      {"obstacles", nlohmann::json::array()},
                      {"movableObjects", {{{"index", 0}, {"size", {1, 2}}}, {{"index", 1}, {"size", {1, 3}}},
                                          {{"index", 2}, {"size", {1, 4}}}}},
                      {"Palette", {"Materials/CarRed", "Materials/CarBlue"}},
                      {"GrayMaterial", "Materials/CarGray"},
                      {"challengeRewardDatas", nlohmann::json::array()}};
  // Ten entries give indices 0 to 9, and DenseLevel uses the last one.
  for (int i = 0; i < 10; ++i) j["obstacles"].push_back({{"size", {1, 1}}});
  for (int i = 0; i < 14; ++i) j["challengeRewardDatas"].push_back({{"RewardType", 0}, {"RewardIndex", 10}});
  return j;
}

// The game scene with the dense level in play (level 1; level 0 is a placeholder).
void StartDenseBoard() {
  // A fresh game for every run of a benchmark.
  bench::ResetGame();
  Engine::UseFixedClock(60.f);
  Input::Install();
  Screen::width = 1080;
  Screen::height = 1920;
  // The process id keeps two benchmark processes running at once from sharing a preferences file.
  const auto dir = std::filesystem::temp_directory_path() / ("unpark-bench-board-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  Application::SetPersistentDataPath(dir.string());
  PlayerPrefs::Open((dir / "prefs.json").string());
  // Booting with no start scene leaves room to put the database and level ids in place before the
  // game scene loads.
  BootGame({.start = GameBootDefinition::Start::Nothing, .sdkEmulator = false, .systemLogs = false});
  auto db = LevelDatabase::FromJson(Database(), "Bench.json");
  for (const auto& level : {nlohmann::json{{"size", {4, 4}}, {"movableObjects", {{{"movableObject", 0}, {"position", {0, 0}}}}}},
                            DenseLevel()})
    db->levels.push_back(Level::FromJson(level, "BenchLevel.json", *db));
  GameController::SetCurrentLevelId(1);
  GameController::SetActualLevelId(1);
  // The pointer is moved away here, so levels must be appended before this line and db not used
  // after it.
  Resources::RegisterAsset("LevelDatabase", std::move(db));
  SceneManager::LoadScene(GameScene::kName);
  Engine::RunSeconds(2.5);
  // Ten cars of the top pair of rows leave at once.
  for (int i = 0; i < 10; ++i) LevelObjectsSpawner::GetCar(i)->TryMove({0, -100});
  // Half a second at 60 frames a second, so that measuring begins with the cars already moving.
  Engine::RunFrames(30);
}

// Only the physics step repeats in the loop; no whole frame runs between steps.
void BM_BoardPhysicsStep(benchmark::State& state) {
  StartDenseBoard();
  for (auto _ : state) Physics::Simulate();
}
// A fixed count makes every run cover the same 200 steps after the start; a count chosen by the
// library would vary with the machine's speed and reach different states of the board.
BENCHMARK(BM_BoardPhysicsStep)->Iterations(200);

void BM_BoardFrame(benchmark::State& state) {
  StartDenseBoard();
  bench::RunCountingAllocations(state, "allocs_per_frame", [] { Engine::Frame(); });
  // Read after the loop, so it gives the count at the end of the measured frames, not at their
  // start.
  state.counters["cars_on_board"] = LevelObjectsSpawner::MovablesCount();
}
BENCHMARK(BM_BoardFrame)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
