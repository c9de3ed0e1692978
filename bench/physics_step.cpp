// One physics step: 60 kinematic car boxes drifting back and forth through a field of
// 100 trigger volumes, so contacts begin and end every few steps.
#include <benchmark/benchmark.h>

#include <cmath>

#include "alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

using namespace engine;

namespace {
// Times physics steps in which trigger contacts keep starting and ending. Each car carries a
// Counter that receives the callbacks, and a shared step number drives the drift through warm-up
// and measurement alike, so the motion carries on without a jump.
class Counter : public MonoBehaviour {
 public:
  int events = 0;
  void OnTriggerEnter(Collider*) override { ++events; }
  void OnTriggerExit(Collider*) override { ++events; }
  void OnCollisionEnter(const Collision&) override { ++events; }
};
}  // namespace

static void BM_PhysicsStep60Cars100Triggers(benchmark::State& state) {
  Engine::Reset();
  Physics::Reset();
  std::vector<Transform*> cars;
  for (int i = 0; i < 60; ++i) {
    GameObject* go = GameObject::Create("car");
    go->layer = 8;
    go->transform()->SetPosition({static_cast<float>(i % 10) * 2.f, 0, static_cast<float>(i / 10) * 2.f});
    go->AddComponent<BoxCollider>()->size = {0.9f, 0.5f, 1.9f};
    go->AddComponent<Rigidbody>()->isKinematic = true;
    go->AddComponent<Counter>();
    cars.push_back(go->transform());
  }
  for (int i = 0; i < 100; ++i) {
    GameObject* go = GameObject::Create("trigger");
    // The extra 1 puts triggers midway between car columns, which are 2 apart. At rest a car 0.9
    // wide and a trigger 0.6 wide are 0.25 apart in x (1 - 0.45 - 0.3).
    go->transform()->SetPosition({static_cast<float>(i % 10) * 2.f + 1.f, 0, static_cast<float>(i / 10) * 1.2f});
    auto* box = go->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {0.6f, 1.f, 0.6f};
  }
  int step = 0;
  auto move = [&] {
    // The small moves add up to a swing from 0 to about 1 unit and back in some 63 steps, enough
    // to cross the 0.25 gap and open it again.
    const float dx = std::sin(static_cast<float>(step++) * 0.1f) * 0.05f;
    for (Transform* t : cars) {
      Vector3 p = t->position();
      t->SetPosition({p.x + dx, p.y, p.z});
    }
  };
  for (int i = 0; i < 200; ++i) {  // warm up: pairs, manifold pools, event buffers
    move();
    Physics::Simulate();
  }
  std::uint64_t allocs = 0, steps = 0;
  for (auto _ : state) {
    move();
    // Taken after the move, so only allocations of the physics step count, though the move is
    // inside the timed loop.
    std::uint64_t before = bench::AllocationCount();
    Physics::Simulate();
    allocs += bench::AllocationCount() - before;
    ++steps;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(steps);
  Engine::Reset();
  Physics::Reset();
}
BENCHMARK(BM_PhysicsStep60Cars100Triggers)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
