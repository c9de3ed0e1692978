// Whole levels of the shipped database played through the real frame loop: the game
// booted as the program boots it (headless), the bot swiping cars through the input
// queue, from the bounce-in to the level-complete page; then frames on that page with
// every car parked at the exit. Level 1, the median level by car count and the level
// with the most cars; each repetition plays its level from a fresh boot.
//
// Counters: frames (bounce-in to the page), us_per_frame and worst_frame_us of those,
// allocs_per_frame from the first playable frame to the win, the winning frame included;
// win_to_page_allocs, all allocations of the frames after it until the level-complete page
// is open (the pages that open then are built on demand); page_us_per_frame and
// page_allocs_per_frame on the open page with the bot gone, cars, completed (0 when the
// bot ran out of moves); casts_per_frame and page_casts_per_frame, the dynamic_casts of the
// program's own code per frame of play (as allocs_per_frame counts) and on the page;
// next_level_allocs, all allocations of the level played next in
// the same run, from its first playable frame to its level-complete page (next_completed:
// it was won).
//
// Level 1 is also played with the development switches on (`_gm`: the debug panel there,
// its window closed, the GUI pass installed as the program installs it) and with the
// panel's window open on its Instruct tab (`_gm_open`): the closed panel must cost nothing.
//
// `_drawn`: level 1 and the level with the most cars played on a 720 x 1280 phone screen
// with every frame drawn offscreen, as a window draws it (skipped without GL). Counters,
// per frame of play: us_per_frame (update, draw and the GPU's share), draw_calls,
// buffer_uploads, redrawn_kpixels (of the frame, over the kept layer), layer_kpixels (of
// the kept layer drawn anew), whole_frames and kept_frames (the share of frames drawn
// whole, and left as they were).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "cast_counter.h"
#include "game_level_boot.h"
#include "app/auto_player.h"
#include "app/game_boot.h"
#include "data/config_manager.h"
#include "data/level_database.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/player_prefs.h"
#include "engine/core/resources.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "game/board/ui_touch_handler.h"
#include "game/level/game_controller.h"
#include "game/level/game_statics.h"
#include "game/level/level_objects_spawner.h"
#include "game/pool/pool.h"
#include "game/store/store_controller.h"
#include "game/ui/ui_manager.h"
#include "engine/platform/window.h"
#include "engine/render/graphics.h"
#include "engine/render/imgui_pass.h"
#include "kit/core/build_config.h"
#include "kit/core/gm_manager.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {
constexpr int kMaxFrames = 60 * 240;  // a level the bot cannot finish stops here
constexpr int kPageFrames = 600;

GameObject* StartBot() {
  GameObject* bot = GameObject::Create("AutoPlayer");
  // The splash scene is replaced by the game scene: the bot must outlive it, as in the program.
  GameObject::DontDestroyOnLoad(bot);
  bot->AddComponent<AutoPlayer>()->interval = 0.3f;
  return bot;
}

GameObject* Boot(int levelIndex) {
  bench::BootGameAtLevel(levelIndex);
  return StartBot();
}

bool CompletePageOpen() {
  const UIConfig* ui = ConfigManager::UIConfig();
  return GameController::LevelPassedNum > 0 && ui && UIManager::IsOpened(ui->Settle());
}

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Database indices of level 1, the median level by cars and the level with the most.
std::vector<int> ChosenLevels() {
  Boot(0);
  // The database is read once the splash has loaded the game scene.
  for (int f = 0; f < 600 && !(GameController::LevelDatabase() && !GameController::LevelDatabase()->levels.empty()); ++f)
    Engine::Frame();
  std::vector<std::pair<std::size_t, int>> byCars;
  if (const LevelDatabase* db = GameController::LevelDatabase())
    for (std::size_t i = 0; i < db->levels.size(); ++i)
      if (db->levels[i]) byCars.push_back({db->levels[i]->MovableObjects().size(), static_cast<int>(i)});
  Engine::Reset();
  if (byCars.empty()) return {0};
  std::stable_sort(byCars.begin(), byCars.end());
  return {0, byCars[byCars.size() / 2].second, byCars.back().second};
}

// 0: the player's program; 1: the development switches (the debug panel, closed); 2: its window open.
enum PanelMode { kNoPanel = 0, kPanelClosed = 1, kPanelOpen = 2 };

void BM_PlayLevel(benchmark::State& state) {
  const int levelIndex = static_cast<int>(state.range(0));
  const auto panel = static_cast<PanelMode>(state.range(1));
  BuildConfig::developmentSwitches = panel != kNoPanel;
  if (panel != kNoPanel) ImGuiPass::Install();
  double frames = 0, total = 0, worst = 0, playFrames = 0, playAllocs = 0, pageTotal = 0, pageAllocs = 0;
  double completed = 0, cars = 0, winToPageAllocs = 0, nextLevelAllocs = 0, nextCompleted = 0;
  double playCasts = 0, pageCasts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    GameObject* bot = Boot(levelIndex);
    if (panel == kPanelOpen && GMManager::instance) {
      GMManager::instance->OnGMClick();
      GMManager::instance->Expand();
    }
    state.ResumeTiming();
    frames = total = worst = playFrames = playAllocs = pageTotal = pageAllocs = winToPageAllocs = 0;
    playCasts = pageCasts = 0;
    bool playable = false;
    for (int f = 0; f < kMaxFrames && !CompletePageOpen(); ++f) {
      playable = playable || UITouchHandler::Enabled;
      // The frame that wins the level counts too: it starts before the win stage.
      const bool counted = playable && !GameController::WinStage;
      cars = std::max(cars, static_cast<double>(LevelObjectsSpawner::MovablesCount()));
      bench::TraceAllocations(counted);
      const std::uint64_t allocsBefore = bench::AllocationCount();
      const std::uint64_t castsBefore = bench::DynamicCastCount();
      const Clock::time_point t0 = Clock::now();
      Engine::Frame();
      const double us = Micros(Clock::now() - t0);
      const std::uint64_t allocsAfter = bench::AllocationCount();
      bench::TraceAllocations(false);
      if (counted) {
        playCasts += static_cast<double>(bench::DynamicCastCount() - castsBefore);
        playAllocs += static_cast<double>(allocsAfter - allocsBefore);
        ++playFrames;
      } else if (playable) {
        winToPageAllocs += static_cast<double>(allocsAfter - allocsBefore);
      }
      total += us;
      worst = std::max(worst, us);
      ++frames;
    }
    completed = CompletePageOpen() ? 1 : 0;
    // The bot would press on to the next level: the page is timed standing, once opened.
    GameObject::Destroy(bot);
    Engine::RunFrames(120);
    const std::uint64_t allocsBefore = bench::AllocationCount();
    const std::uint64_t castsBefore = bench::DynamicCastCount();
    const Clock::time_point t0 = Clock::now();
    for (int f = 0; f < kPageFrames; ++f) Engine::Frame();
    pageTotal = Micros(Clock::now() - t0);
    pageAllocs = static_cast<double>(bench::AllocationCount() - allocsBefore);
    pageCasts = static_cast<double>(bench::DynamicCastCount() - castsBefore);

    // The level after it in the same run, as every level of a long session after its
    // first: from its first playable frame to the level-complete page open again (its win
    // included), with the pages built already. Counted, not timed.
    state.PauseTiming();
    bot = StartBot();
    const int passed = GameController::LevelPassedNum;
    bool nextPlayable = false;
    nextLevelAllocs = 0;
    for (int f = 0; f < kMaxFrames && !(GameController::LevelPassedNum > passed && CompletePageOpen()); ++f) {
      nextPlayable = nextPlayable || (GameController::LevelPassedNum == passed && UITouchHandler::Enabled);
      bench::TraceAllocations(nextPlayable);
      const std::uint64_t before = bench::AllocationCount();
      Engine::Frame();
      if (nextPlayable) nextLevelAllocs += static_cast<double>(bench::AllocationCount() - before);
      bench::TraceAllocations(false);
    }
    nextCompleted = GameController::LevelPassedNum > passed ? 1 : 0;
    GameObject::Destroy(bot);
    state.ResumeTiming();
  }
  Engine::Reset();
  ImGuiPass::Uninstall();
  BuildConfig::developmentSwitches = false;
  state.counters["frames"] = frames;
  state.counters["us_per_frame"] = frames ? total / frames : 0;
  state.counters["worst_frame_us"] = worst;
  state.counters["allocs_per_frame"] = playFrames ? playAllocs / playFrames : 0;
  state.counters["casts_per_frame"] = playFrames ? playCasts / playFrames : 0;
  state.counters["page_casts_per_frame"] = pageCasts / kPageFrames;
  state.counters["win_to_page_allocs"] = winToPageAllocs;
  state.counters["page_us_per_frame"] = pageTotal / kPageFrames;
  state.counters["page_allocs_per_frame"] = pageAllocs / kPageFrames;
  state.counters["cars"] = cars;
  state.counters["completed"] = completed;
  state.counters["next_level_allocs"] = nextLevelAllocs;
  state.counters["next_completed"] = nextCompleted;
}

bool OpenOffscreen(int width, int height) {
  static bool ready = [&] {
    WindowOptions o;
    o.width = width;
    o.height = height;
    o.offscreen = true;
    std::string error;
    if (Window::Open(o, error) && Graphics::Init()) return true;
    std::fprintf(stderr, "play_level: no offscreen OpenGL: %s\n", error.c_str());
    return false;
  }();
  return ready;
}

void BM_PlayLevelDrawn(benchmark::State& state) {
  constexpr int kWidth = 720, kHeight = 1280;
  if (!OpenOffscreen(kWidth, kHeight)) {
    state.SkipWithError("no offscreen OpenGL");
    return;
  }
  const int levelIndex = static_cast<int>(state.range(0));
  double frames = 0, total = 0, draws = 0, uploads = 0, redrawn = 0, layer = 0, whole = 0, kept = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bench::BootGameAtLevel(levelIndex, kWidth, kHeight);
    GameObject* bot = StartBot();
    state.ResumeTiming();
    frames = total = draws = uploads = redrawn = layer = whole = kept = 0;
    bool playable = false;
    for (int f = 0; f < kMaxFrames && !CompletePageOpen(); ++f) {
      playable = playable || UITouchHandler::Enabled;
      const bool counted = playable && !GameController::WinStage;
      const Clock::time_point t0 = Clock::now();
      Engine::Frame();
      // As a window's render hook draws (the GUI pass, not installed here, draws on its own).
      Graphics::RenderScene();
      Graphics::RenderUi();
      Graphics::Finish();
      if (!counted) continue;
      total += Micros(Clock::now() - t0);
      const RenderStats& s = Graphics::LastFrameStats();
      ++frames;
      draws += s.drawCalls;
      uploads += s.bufferUploads;
      redrawn += static_cast<double>(s.redrawnPixels) / 1000.0;
      layer += static_cast<double>(s.layerPixels) / 1000.0;
      whole += s.redrawnPixels >= static_cast<long long>(kWidth) * kHeight ? 1 : 0;
      kept += s.frameKept ? 1 : 0;
    }
    GameObject::Destroy(bot);
  }
  Engine::Reset();
  const double n = std::max(frames, 1.0);
  state.counters["frames"] = frames;
  state.counters["us_per_frame"] = total / n;
  state.counters["draw_calls"] = draws / n;
  state.counters["buffer_uploads"] = uploads / n;
  state.counters["redrawn_kpixels"] = redrawn / n;
  state.counters["layer_kpixels"] = layer / n;
  state.counters["whole_frames"] = whole / n;
  state.counters["kept_frames"] = kept / n;
}

void RegisterLevels() {
  auto add = [](const std::string& name, int index, PanelMode panel) {
    benchmark::RegisterBenchmark(("BM_PlayLevel/" + name).c_str(), BM_PlayLevel)
        ->Args({index, panel})
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  };
  const std::vector<int> levels = ChosenLevels();
  for (int index : levels) add("level_" + std::to_string(index + 1), index, kNoPanel);
  add("level_1_gm", 0, kPanelClosed);
  add("level_1_gm_open", 0, kPanelOpen);
  for (int index : {levels.front(), levels.back()})
    benchmark::RegisterBenchmark(("BM_PlayLevel/level_" + std::to_string(index + 1) + "_drawn").c_str(),
                                 BM_PlayLevelDrawn)
        ->Arg(index)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RegisterLevels();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
