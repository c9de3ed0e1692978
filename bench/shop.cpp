// The shop as a player meets it: opened from the main page, swiped to the second page of
// the pedestrians and back, a tab changed, the roulette spun to its end, closed. The first
// opening builds the shop (its tiles, pages and dots); from the second on, every frame
// while it is open is counted: allocations and time per frame, the median of the runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"
#include "game/board/ui_touch_handler.h"
#include "game/level/game_controller.h"
#include "game/ui/pages/page_links.h"
#include "game/ui/pages/shop/store_tab.h"
#include "game/ui/pages/shop/store_ui_controller.h"
#include "game/ui/ui_manager.h"
#include "game_level_boot.h"

using namespace engine;

namespace {
using Clock = std::chrono::steady_clock;
using Shop = StoreUIController;

struct Counted {
  double frames = 0, allocs = 0, micros = 0, worst = 0;
  // The frame the roulette ends in applies the new skin to the board (its pools are built
  // again from the skin's templates): counted apart from the shop's own frames.
  double skinChangeAllocs = 0;
};

void Frames(int n, Counted& c, bool counted) {
  for (int i = 0; i < n; ++i) {
    bench::TraceAllocations(counted);
    const std::uint64_t before = bench::AllocationCount();
    const Clock::time_point t0 = Clock::now();
    Engine::Frame();
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    const std::uint64_t after = bench::AllocationCount();
    bench::TraceAllocations(false);
    if (!counted) continue;
    c.frames += 1;
    c.allocs += static_cast<double>(after - before);
    c.micros += us;
    c.worst = std::max(c.worst, us);
  }
}

Vector2 CentreOf(const RectTransform* rt) {
  const Rect r = rt->ScreenRect();
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

void Tap(Vector2 p, Counted& c, bool counted) {
  Input::PushPointer(PointerEvent::Type::Down, p);
  Input::PushPointer(PointerEvent::Type::Up, p);
  Frames(2, c, counted);
}

void TapTab(StoreProductType type, Counted& c, bool counted) {
  for (StoreTab* tab : Shop::instance->tabsList)
    if (tab->type == type) Tap(CentreOf(static_cast<const RectTransform*>(tab->button->transform())), c, counted);
  Frames(30, c, counted);
}

void Swipe(float dx, Counted& c, bool counted) {
  const Vector2 from = CentreOf(static_cast<const RectTransform*>(Shop::instance->pagesHolder->parent()));
  Input::PushPointer(PointerEvent::Type::Down, from);
  Frames(1, c, counted);
  for (int i = 1; i <= 6; ++i) {
    Input::PushPointer(PointerEvent::Type::Move, from + Vector2(dx * static_cast<float>(i) / 6.f, 0));
    Frames(1, c, counted);
  }
  Input::PushPointer(PointerEvent::Type::Up, from + Vector2(dx, 0));
  Frames(20, c, counted);
}

// One visit: open, look, swipe over and back, change tab and back, spin, close.
void Visit(Counted& c, bool counted) {
  page_links::OpenStore();
  Frames(60, c, counted);
  TapTab(StoreProductType::PeopleSkin, c, counted);
  Swipe(-500.f, c, counted);
  Swipe(500.f, c, counted);
  TapTab(StoreProductType::CharacterSkin, c, counted);
  Tap(CentreOf(static_cast<const RectTransform*>(Shop::instance->unlockButton->transform())), c, counted);
  for (int f = 0; f < 400 && Shop::isAnimationRunning; ++f) {
    const std::uint64_t before = bench::AllocationCount();
    Counted spin;
    Frames(1, spin, counted);
    if (Shop::isAnimationRunning) {
      c.frames += spin.frames, c.allocs += spin.allocs, c.micros += spin.micros;
      c.worst = std::max(c.worst, spin.worst);
    } else if (counted) {
      c.skinChangeAllocs += static_cast<double>(bench::AllocationCount() - before);
    }
  }
  Frames(30, c, counted);
  Tap(CentreOf(static_cast<const RectTransform*>(Shop::instance->closeButton->transform())), c, counted);
  for (int f = 0; f < 120 && page_links::IsStoreCanvasEnabled(); ++f) Frames(1, c, counted);
}
}  // namespace

static void BM_ShopOpenSwipeSpin(benchmark::State& state) {
  std::vector<double> allocs, micros;
  double frames = 0, worst = 0, skinChange = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bench::BootGameAtLevel(3, 720, 1280);
    bench::RunPastSplash();
    for (int f = 0; f < 600 && !UITouchHandler::Enabled; ++f) Engine::Frame();
    GameController::SetCoinsCount(100000);
    Counted first, later;
    Visit(first, false);  // the first opening builds the shop
    state.ResumeTiming();
    Visit(later, true);
    Visit(later, true);
    allocs.push_back(later.frames ? later.allocs / later.frames : 0);
    micros.push_back(later.frames ? later.micros / later.frames : 0);
    frames = later.frames;
    worst = later.worst;
    skinChange = later.skinChangeAllocs / 2;
  }
  std::sort(allocs.begin(), allocs.end());
  std::sort(micros.begin(), micros.end());
  state.counters["frames"] = frames;
  state.counters["allocs_per_frame"] = allocs.empty() ? 0 : allocs[allocs.size() / 2];
  // The worst run too: a picture loaded on first sight happens in one run only (the pictures
  // are kept for the process), and the median would hide it.
  state.counters["allocs_per_frame_max"] = allocs.empty() ? 0 : allocs.back();
  state.counters["us_per_frame"] = micros.empty() ? 0 : micros[micros.size() / 2];
  state.counters["worst_frame_us"] = worst;
  state.counters["skin_change_allocs"] = skinChange;
  bench::ResetGame();
}
BENCHMARK(BM_ShopOpenSwipeSpin)->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
