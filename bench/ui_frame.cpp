// A page-sized UI: a grid of 60 tiles (image, icon, price text), a row of tabs, a header
// with Chinese text and an emoji. Measures building the draw list, and a whole frame with
// a finger dragging over the canvas; both with allocations counted in steady state.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_sprites.h"
#include "engine/ui/ui_system.h"

using namespace engine;

namespace {
// Expects a freshly reset engine, as it adds a new canvas on each call. Children are created under
// their parent's transform, so the canvas comes first, then the header and the grid, then the
// tiles with their icon and price.
void BuildPage() {
  GameObject* root = CreateUiObject("Canvas");
  root->AddComponent<Canvas>();
  root->AddComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  GameObject* header = CreateUiObject("Header", root->transform());
  RectTransformOf(header)->SetSizeDelta({600, 60});
  auto* title = header->AddComponent<Text>();
  title->text = "商店 Shop <sprite=6> 每日奖励";
  title->fontSize = 32;
  GameObject* grid = CreateUiObject("Grid", root->transform());
  RectTransformOf(grid)->SetSizeDelta({700, 900});
  grid->AddComponent<CanvasGroup>()->alpha = 0.9f;
  auto* layout = grid->AddComponent<GridLayoutGroup>();
  layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  layout->constraintCount = 6;
  // 60 tiles in 6 fixed columns make 10 rows.
  for (int i = 0; i < 60; ++i) {
    GameObject* tile = CreateUiObject("Tile", grid->transform());
    auto* bg = tile->AddComponent<Image>();
    bg->sprite = UiSprites::Get("panel");
    bg->type = ImageType::Sliced;
    tile->AddComponent<Button>();
    GameObject* icon = CreateUiObject("Icon", tile->transform());
    icon->AddComponent<Image>()->sprite = UiSprites::Get("coin");
    GameObject* price = CreateUiObject("Price", tile->transform());
    RectTransformOf(price)->SetSizeDelta({90, 30});
    auto* t = price->AddComponent<Text>();
    // The strings differ from tile to tile, from 0 for the first to 5900 for the last, so no two
    // prices are the same text.
    t->text = std::to_string(100 * i) + " 金币";
    t->fontSize = 18;
  }
}
}  // namespace

static void BM_UiBuildDrawList(benchmark::State& state) {
  Engine::Reset();
  Engine::UseFixedClock(60.f);
  Input::Install();
  BuildPage();
  // The same list goes into each build, so storage grown during the warm-up can be used again in
  // the measured loop.
  UiDrawList list;
  for (int i = 0; i < 5; ++i) {
    Engine::Frame();
    UiSystem::BuildDrawList(list);  // warm up: glyphs, buffers
  }
  std::uint64_t allocs = 0, n = 0;
  for (auto _ : state) {
    std::uint64_t before = bench::AllocationCount();
    // No Engine::Frame runs in this loop: the page stays as the fifth warm-up frame left it, and
    // the figure covers the draw list alone.
    UiSystem::BuildDrawList(list);
    allocs += bench::AllocationCount() - before;
    ++n;
    benchmark::DoNotOptimize(list.vertices.data());
  }
  // A quad has four vertices, so 400 vertices count as 100 quads. The list still holds the last
  // build here.
  state.counters["quads"] = static_cast<double>(list.vertices.size() / 4);
  state.counters["allocs_per_build"] = static_cast<double>(allocs) / static_cast<double>(n);
  Engine::Reset();
}
BENCHMARK(BM_UiBuildDrawList);

static void BM_UiFrameWithDrag(benchmark::State& state) {
  Engine::Reset();
  Engine::UseFixedClock(60.f);
  Input::Install();
  Input::Reset();
  BuildPage();
  UiDrawList list;
  // Pressed once and not released, so the moves that follow belong to one continuous drag.
  Input::PushPointer(PointerEvent::Type::Down, {640, 360});
  for (int i = 0; i < 5; ++i) {
    // The warm-up already drags, from x = 640 to 720, so that the work a drag causes for the first
    // time is done before counting starts.
    Input::PushPointer(PointerEvent::Type::Move, {640.f + i * 20.f, 360});
    Engine::Frame();
    UiSystem::BuildDrawList(list);
  }
  std::uint64_t allocs = 0, n = 0;
  float x = 0;
  for (auto _ : state) {
    // Runs 15, 30 and so on up to 405, then falls back to 0. The pointer thus moves between 640
    // and 1045 and has a new position in each frame, however long the run is.
    x = x > 400 ? 0 : x + 15;
    Input::PushPointer(PointerEvent::Type::Move, {640.f + x, 360});
    // Read after the push, so queuing the event adds to the time but not to the allocation count.
    std::uint64_t before = bench::AllocationCount();
    Engine::Frame();
    UiSystem::BuildDrawList(list);
    allocs += bench::AllocationCount() - before;
    ++n;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(n);
  Engine::Reset();
}
BENCHMARK(BM_UiFrameWithDrag);

BENCHMARK_MAIN();
