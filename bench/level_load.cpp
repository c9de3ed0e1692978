// Loading the densest shipped level (most cars) with the animated transition, as the game
// does after a win (board cleared, next level started), and one frame of its bounce-in.
// The board objects are plain templates without visuals; pools are warmed by a first load,
// so the allocations counted are those of a level change in steady state.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "alloc_counter.h"
#include "engine/core/application.h"
#include "game/boot/game_boot.h"
#include "engine/core/engine.h"
#include "engine/core/player_prefs.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui_system.h"
#include "game/level/game_controller.h"
#include "game/level/level_pool_handler.h"
#include "game/pool/pool.h"
#include "game/tween/tween.h"
#include "kit/tween/tween_manager.h"
#include "level/level_world.h"

using namespace engine;

namespace {
struct World {
  std::filesystem::path dir;
  std::unique_ptr<StoreDatabase> catalogue;
  int densest = -1;
  int cars = 0;

  World() {
    leveltest::ResetLevelStatics();
    Engine::Reset();
    Engine::UseFixedClock(60.f);
    Input::Install();
    dir = std::filesystem::temp_directory_path() / ("unpark-bench-level-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Application::SetPersistentDataPath(dir.string());
    PlayerPrefs::Open((dir / "prefs.json").string());
    BootGame({.start = GameBootDefinition::Start::Nothing, .shippedTemplates = false, .sdkEmulator = false,
              .systemLogs = false});
    leveltest::RegisterMaterials();
    leveltest::RegisterTemplates();
    catalogue = leveltest::BuildCatalogue();
    const LevelDatabase* db = LevelDatabase::Load();
    for (int i = 0; db && i < db->LevelsCount(); ++i) {
      const Level* level = db->GetLevel(i);
      if (level && static_cast<int>(level->MovableObjects().size()) > cars) {
        cars = static_cast<int>(level->MovableObjects().size());
        densest = i;
      }
    }
    // A player who has reached that level: past the first level's grey cars and arrows.
    GameController::SetCurrentLevelId(densest);
    GameController::SetActualLevelId(densest);
    leveltest::BuildGameScene(db, catalogue.get());
    Engine::Frame();
    Engine::RunSeconds(1.5);
  }
  ~World() {
    StoreController::Shutdown();
    PoolManager::DestroyAll();
    Engine::Reset();
    leveltest::ResetLevelStatics();
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
  }
  // The level-complete page's step: clear the board, then the next level with the transition.
  void LoadDensest() const {
    LevelController::DestroyLevel();
    GameController::StartLevelWithTransition(densest);
  }
  // Lets the bounce-in, the transition and the level-ready step finish.
  static void Finish() { Engine::RunSeconds(1.5); }
};

// Runs `measured` per iteration between untimed `before` and `after`, counting only its allocations.
template <class Before, class Measured, class After>
void Measure(benchmark::State& state, Before before, Measured measured, After after) {
  std::uint64_t allocs = 0, n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    before();
    state.ResumeTiming();
    const std::uint64_t start = bench::AllocationCount();
    measured();
    allocs += bench::AllocationCount() - start;
    ++n;
    state.PauseTiming();
    after();
    state.ResumeTiming();
  }
  state.counters["allocs"] = n ? static_cast<double>(allocs) / static_cast<double>(n) : 0.0;
}
}  // namespace

static void BM_LoadDensestLevelWithTransition(benchmark::State& state) {
  World w;
  w.LoadDensest();  // first load: pools grow to the level's car counts
  World::Finish();
  Measure(state, [] {}, [&w] { w.LoadDensest(); }, [] { World::Finish(); });
  state.counters["cars"] = w.cars;
}
BENCHMARK(BM_LoadDensestLevelWithTransition)->Unit(benchmark::kMicrosecond)->Iterations(40);

static void BM_BounceInFrameOfDensestLevel(benchmark::State& state) {
  World w;
  w.LoadDensest();
  World::Finish();
  Measure(
      state,
      [&w] {
        w.LoadDensest();
        Engine::Frame();
      },
      [] { Engine::Frame(); }, [] { World::Finish(); });
  state.counters["cars"] = w.cars;
}
BENCHMARK(BM_BounceInFrameOfDensestLevel)->Unit(benchmark::kMicrosecond)->Iterations(40);

BENCHMARK_MAIN();
