// Rendered frames, offscreen at 1280 x 720 (UNPARK_BENCH_SMALL=1: 320 x 180).
// BM_RenderLevel: the game booted on a shipped level (level 1 and the biggest board with
// the most cars), once its bounce-in is over; what the player sees standing on the board.
// BM_RenderLevelMoving: the same with one car sliding to and fro every frame, as while a
// car drives off (what moves is drawn each frame over the kept layer).
// BM_RenderDenseBoard: a synthetic board of 60 cars of 6 parts, 20 obstacles, the lot
// with its parking pattern, roads, curbs, trees, exhaust particles and a UI overlay.
// Counters: fps, cpu_ms_all_threads (per frame), triangles (the scene's, per frame), ui_triangles, draw_calls, instances,
// allocs_per_frame, settled_instances (drawn from the kept layer), layer_redraws and
// frames_kept (frames left standing as they were) per frame.
// Set UNPARK_BENCH_PNG=<file> to also save a frame as a picture, UNPARK_BENCH_NO_LAYER=1
// to draw the whole scene every frame.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "data/level_database.h"
#include "game_level_boot.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/draw_queue.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "game/render/game_shaders.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/ui_draw_list.h"
#include "engine/platform/window.h"

using namespace engine;

namespace {

struct Board {
  std::vector<std::unique_ptr<Material>> materials;
  Material* Make(ShaderKind kind, Color c) {
    materials.push_back(std::make_unique<Material>(kind));
    materials.back()->set_color(c);
    return materials.back().get();
  }
};

void BuildCar(Board& b, Material* body, Material* glass, Material* tyre, Vector3 at, float yaw, bool grey) {
  GameObject* car = GameObject::Create("Car");
  car->transform()->SetPosition(at);
  car->transform()->SetEulerAngles({0, yaw, 0});
  Transform* t = car->transform();
  GameObject* shell = CreatePrimitive(PrimitiveType::Box, body, t, {0, 0.35f, 0}, {0.8f, 0.4f, 1.8f});
  shell->GetComponent<MeshRenderer>()->castBlobShadow = true;
  if (grey) {
    MaterialPropertyBlock block;
    block.SetFloat(Shader::PropertyToID(GameShaders::kGrayscaleIntensity), 1.f);
    shell->GetComponent<MeshRenderer>()->SetPropertyBlock(block);
  }
  CreatePrimitive(PrimitiveType::Box, glass, t, {0, 0.7f, -0.1f}, {0.7f, 0.3f, 0.9f});
  for (int w = 0; w < 4; ++w)
    CreatePrimitive(PrimitiveType::Cylinder, tyre, t, {w % 2 ? 0.42f : -0.42f, 0.18f, w < 2 ? 0.55f : -0.55f},
                    {0.36f, 0.12f, 0.36f}, {0, 0, 90});
  (void)b;
}

void BuildScene(Board& b) {
  Random::InitState(42);
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  camGo->transform()->SetPosition({6, 26, -10});
  camGo->transform()->LookAt({6, 0, 11});
  camGo->AddComponent<Camera>()->fieldOfView = 50.f;

  Material* ground = b.Make(ShaderKind::LitColor, {0.45f, 0.62f, 0.35f, 1});
  Material* asphalt = b.Make(ShaderKind::LitColor, {0.28f, 0.29f, 0.31f, 1});
  Material* curb = b.Make(ShaderKind::LitColor, {0.85f, 0.85f, 0.8f, 1});
  Material* lot = b.Make(GameShaders::ParkingPattern(), {0.36f, 0.37f, 0.4f, 1});
  lot->SetVector(Shader::PropertyToID(GameShaders::kTiling), {4, 1, 0, 0});
  Material* glass = b.Make(ShaderKind::LitColor, {0.2f, 0.3f, 0.4f, 1});
  Material* tyre = b.Make(ShaderKind::LitColor, {0.1f, 0.1f, 0.1f, 1});
  Material* trunk = b.Make(ShaderKind::LitColor, {0.45f, 0.3f, 0.2f, 1});
  Material* leaves = b.Make(ShaderKind::LitColor, {0.25f, 0.55f, 0.25f, 1});
  Material* cone = b.Make(ShaderKind::LitColor, {0.95f, 0.45f, 0.1f, 1});
  std::vector<Material*> palette;
  for (Color c : {Color(0.9f, 0.2f, 0.2f), Color(0.2f, 0.5f, 0.9f), Color(0.95f, 0.8f, 0.2f), Color(0.3f, 0.8f, 0.4f),
                  Color(0.9f, 0.5f, 0.8f), Color(0.95f, 0.95f, 0.95f)})
    palette.push_back(b.Make(GameShaders::CarBody(), c));

  // Environment: grass, roads around the lot, curbs, the lot, trees.
  CreatePrimitive(PrimitiveType::Plane, ground, nullptr, {6, -0.02f, 11}, {80, 1, 80});
  CreatePrimitive(PrimitiveType::Plane, asphalt, nullptr, {6, -0.01f, 11}, {18, 1, 28});
  CreatePrimitive(PrimitiveType::Plane, lot, nullptr, {6, 0, 11}, {12, 1, 22});
  for (int side = 0; side < 4; ++side) {
    bool alongZ = side < 2;
    Vector3 pos = alongZ ? Vector3(side == 0 ? -0.1f : 12.1f, 0.08f, 11) : Vector3(6, 0.08f, side == 2 ? -0.1f : 22.1f);
    CreatePrimitive(PrimitiveType::Box, curb, nullptr, pos, alongZ ? Vector3(0.2f, 0.16f, 22) : Vector3(12, 0.16f, 0.2f));
  }
  for (int i = 0; i < 24; ++i) {
    float z = -4.f + static_cast<float>(i % 12) * 2.5f;
    float x = i < 12 ? -5.f : 17.f;
    CreatePrimitive(PrimitiveType::Cylinder, trunk, nullptr, {x, 0.5f, z}, {0.25f, 1.f, 0.25f});
    CreatePrimitive(PrimitiveType::Sphere, leaves, nullptr, {x, 1.5f, z}, {1.4f, 1.4f, 1.4f})
        ->GetComponent<MeshRenderer>()->castBlobShadow = true;
  }

  // 60 cars in 6 columns of 10, some greyed out, and 20 obstacles between them.
  for (int i = 0; i < 60; ++i) {
    float x = 1.f + static_cast<float>(i % 6) * 2.f;
    float z = 1.f + static_cast<float>(i / 6) * 2.2f;
    BuildCar(b, palette[static_cast<size_t>(i) % palette.size()], glass, tyre, {x, 0, z}, (i % 3 == 0) ? 90.f : 0.f,
             i % 7 == 0);
  }
  for (int i = 0; i < 20; ++i) {
    Vector3 at(0.f + static_cast<float>(i % 5) * 3.f, 0, 0.2f + static_cast<float>(i / 5) * 6.f);
    CreatePrimitive(PrimitiveType::Cone, cone, nullptr, at + Vector3(0, 0.3f, 0), {0.35f, 0.6f, 0.35f});
    CreatePrimitive(PrimitiveType::Box, curb, nullptr, at + Vector3(0, 0.03f, 0), {0.45f, 0.06f, 0.45f});
    CreatePrimitive(PrimitiveType::Cylinder, curb, nullptr, at + Vector3(0, 0.35f, 0), {0.22f, 0.08f, 0.22f});
  }

  // Exhaust puffs behind three leaving cars.
  for (int i = 0; i < 3; ++i) {
    GameObject* fx = GameObject::Create("Exhaust");
    fx->transform()->SetPosition({2.f + static_cast<float>(i) * 4.f, 0.3f, -0.8f});
    fx->transform()->SetEulerAngles({0, 180, 0});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->rateOverTime = 30.f;
    ps->startLifetime = {0.8f, 1.2f};
    ps->startSpeed = {0.5f, 1.f};
    ps->startSize = {0.2f, 0.35f};
    ps->startColor = {0.8f, 0.8f, 0.8f, 0.7f};
    ps->shapeRadius = 0.1f;
    ps->simulationSpace = ParticleSystemSimulationSpace::World;
    ps->colorOverLifetimeEnabled = true;
  }

  // A UI overlay: a top bar, buttons and a row of glyph-sized quads standing in for text.
  UiDrawSource::Set([](UiDrawList& list) {
    auto rect = [&](float x, float y, float w, float h, Color c) {
      const Vector2 q[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
      list.AddQuad(q, {0, 0, 1, 1}, PackRGBA(c), nullptr);
    };
    float W = static_cast<float>(Screen::width), H = static_cast<float>(Screen::height);
    rect(0, H - 90, W, 90, {0.1f, 0.1f, 0.15f, 0.6f});
    for (int i = 0; i < 3; ++i) rect(40 + static_cast<float>(i) * 150, 40, 120, 120, {1, 0.8f, 0.2f, 0.9f});
    for (int i = 0; i < 150; ++i)
      rect(30 + static_cast<float>(i % 50) * 14, H - 30 - static_cast<float>(i / 50) * 22, 10, 16, {1, 1, 1, 1});
  });
}

bool StartOffscreen() {
  static bool ready = [] {
    WindowOptions o;
    o.width = 1280;
    o.height = 720;
    o.offscreen = true;
    std::string error;
    if (!Window::Open(o, error) || !Graphics::Init()) {
      fprintf(stderr, "render_frame: %s\n", error.c_str());
      return false;
    }
    return true;
  }();
  return ready;
}

double ProcessCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) * 1e-3; };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

// The synthetic board replaces the UI's draw source; the game's own comes back after it,
// or the level benchmarks that follow would draw no UI.
struct KeepUiSource {
  std::function<void(UiDrawList&)> saved = UiDrawSource::Fill();
  ~KeepUiSource() { UiDrawSource::Set(std::move(saved)); }
};

int BenchWidth() { return std::getenv("UNPARK_BENCH_SMALL") ? 320 : 1280; }
int BenchHeight() { return std::getenv("UNPARK_BENCH_SMALL") ? 180 : 720; }

// Renders the scene frame after frame, as the window would show it; `step` (if any) runs
// before each frame.
void TimeFrames(benchmark::State& state, const std::function<void(int)>& step = {}) {
  Graphics::SetKeepSettledLayer(!std::getenv("UNPARK_BENCH_NO_LAYER"));
  // Uploads, buffer growth, and the still scene settling into the kept layer.
  int frame = 0;
  for (int i = 0; i < 5 + static_cast<int>(DrawQueue::kSettleFrames); ++i) {
    if (step) step(frame++);
    Graphics::RenderFrame();
  }
  Graphics::Finish();
  if (const char* png = std::getenv("UNPARK_BENCH_PNG")) Graphics::SaveScreenshot(png);
  std::uint64_t allocs = 0;
  int redraws = 0, kept = 0;
  const double cpuBefore = ProcessCpuMs();
  for (auto _ : state) {
    if (step) step(frame++);
    std::uint64_t before = bench::AllocationCount();
    Graphics::RenderFrame();
    allocs += bench::AllocationCount() - before;
    redraws += Graphics::LastFrameStats().layerRedrawn ? 1 : 0;
    kept += Graphics::LastFrameStats().frameKept ? 1 : 0;
    Graphics::Finish();  // the frame is only done when the GPU is
  }
  const double frames = static_cast<double>(state.iterations());
  const RenderStats& s = Graphics::LastFrameStats();
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  // Every thread's CPU time, the rasteriser's included: what a frame costs on a machine
  // shared with other work, where fps only tells how much of it this process got.
  state.counters["cpu_ms_all_threads"] = (ProcessCpuMs() - cpuBefore) / frames;
  state.counters["triangles"] = s.sceneTriangles;
  state.counters["ui_triangles"] = s.uiTriangles;
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["instances"] = s.instances;
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
  state.counters["settled_instances"] = s.settledInstances;
  state.counters["layer_redraws"] = redraws / frames;
  state.counters["frames_kept"] = kept / frames;
}

}  // namespace

static void BM_RenderDenseBoard(benchmark::State& state) {
  if (!StartOffscreen()) {
    state.SkipWithError("no offscreen OpenGL");
    return;
  }
  Engine::Reset();
  Engine::UseFixedClock(60.f);
  Screen::width = BenchWidth();
  Screen::height = BenchHeight();
  KeepUiSource keep;
  Board board;
  BuildScene(board);
  for (int i = 0; i < 60; ++i) Engine::Frame();  // particles reach their steady count
  TimeFrames(state);
  Engine::Reset();
}
BENCHMARK(BM_RenderDenseBoard)->Unit(benchmark::kMillisecond)->UseRealTime();

// The game on the benchmark's level once the board has bounced in and the guide shows;
// false (the benchmark skipped) without GL.
static bool BootLevel(benchmark::State& state) {
  if (!StartOffscreen()) {
    state.SkipWithError("no offscreen OpenGL");
    return false;
  }
  bench::BootGameAtLevel(static_cast<int>(state.range(0)), BenchWidth(), BenchHeight());
  bench::RunPastSplash();
  Engine::RunFrames(180);
  return true;
}

static void BM_RenderLevel(benchmark::State& state) {
  if (!BootLevel(state)) return;
  TimeFrames(state);
  Engine::Reset();
}

static void BM_RenderLevelMoving(benchmark::State& state) {
  if (!BootLevel(state)) return;
  // A car: the model (under the board) holding the first part that casts a shadow.
  Transform* car = nullptr;
  for (Renderer* r : Renderer::Live())
    if (r->castBlobShadow && r->transform()->parent()) {
      car = r->transform()->parent();
      break;
    }
  if (!car) {
    state.SkipWithError("no car on the board");
    return;
  }
  const Vector3 home = car->localPosition();
  TimeFrames(state, [&](int frame) {
    car->SetLocalPosition(home + Vector3(0.02f * static_cast<float>(frame % 20), 0, 0));
  });
  car->SetLocalPosition(home);
  Engine::Reset();
}

namespace {
// Database indices of level 1 and of the biggest board, most cars breaking ties.
std::vector<int> RenderedLevels() {
  bench::BootGameAtLevel(0);
  bench::RunPastSplash();
  int densest = 0;
  std::pair<int, std::size_t> best{0, 0};
  if (const LevelDatabase* db = GameController::LevelDatabase())
    for (std::size_t i = 0; i < db->levels.size(); ++i)
      if (const Level* l = db->levels[i].get()) {
        std::pair<int, std::size_t> size{l->Size().x * l->Size().y, l->MovableObjects().size()};
        if (size > best) {
          best = size;
          densest = static_cast<int>(i);
        }
      }
  Engine::Reset();
  return densest ? std::vector<int>{0, densest} : std::vector<int>{0};
}
}  // namespace

// The simulation and frame loop alone, as headless runs pay it (particles included).
static void BM_DenseBoardLogicFrame(benchmark::State& state) {
  Engine::Reset();
  Engine::UseFixedClock(60.f);
  KeepUiSource keep;
  Board board;
  BuildScene(board);
  for (int i = 0; i < 60; ++i) Engine::Frame();
  std::uint64_t allocs = 0;
  for (auto _ : state) {
    std::uint64_t before = bench::AllocationCount();
    Engine::Frame();
    allocs += bench::AllocationCount() - before;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
  Engine::Reset();
}
BENCHMARK(BM_DenseBoardLogicFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (int index : RenderedLevels())
    for (auto [name, fn] : {std::pair<std::string, void (*)(benchmark::State&)>{"BM_RenderLevel/level_", BM_RenderLevel},
                            {"BM_RenderLevelMoving/level_", BM_RenderLevelMoving}})
      benchmark::RegisterBenchmark((name + std::to_string(index + 1)).c_str(), fn)
          ->Arg(index)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
