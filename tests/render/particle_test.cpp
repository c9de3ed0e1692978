// Particle simulation is game logic: it runs headless on the fixed clock.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "../core/engine_fixture.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"

using namespace engine;

namespace {

// Runs particle systems frame by frame and checks what they hold: live counts, playing state, and
// the position, size and colour of single particles. Tests configure a system, start it, advance
// the engine clock and compare the result with arithmetic on burst times, rates and lifetimes.
// Fixed lifetimes and a fixed random seed keep the burst helper's results repeatable. Settings go
// in before the first frame is run, so that emission works with the intended values.
class ParticleTest : public EngineTest {
 protected:
  // A one-shot burst effect like a hit spark: 12 particles living 0.5 s.
  ParticleSystem* MakeBurst(bool playOnAwake = false) {
    // Reseeding on every call gives two bursts made in one test the same random sequence.
    Random::InitState(7);
    GameObject* go = GameObject::Create("Hit");
    // Kept inactive while it is set up: a system added to an active object starts at once with its
    // default settings, before playOnAwake could be turned off.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = playOnAwake;
    ps->loop = false;
    ps->duration = 1.f;
    ps->rateOverTime = 0.f;
    // The fields are start time, particle count, number of cycles and interval: 12 particles at
    // time 0, once.
    ps->bursts = {{0.f, 12, 1, 0.f}};
    ps->startLifetime = {0.5f, 0.5f};
    ps->startSpeed = {2.f, 2.f};
    go->SetActive(true);
    return ps;
  }
};

TEST_F(ParticleTest, PlayStopClearAndIsPlaying) {
  ParticleSystem* ps = MakeBurst();
  EXPECT_FALSE(ps->isPlaying());
  Engine::RunFrames(3);
  EXPECT_EQ(ps->particleCount(), 0);

  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  Engine::RunFrames(1);
  EXPECT_EQ(ps->particleCount(), 12);

  ps->Stop();  // particles live on, the system no longer plays
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->IsAlive());
  Engine::RunFrames(1);
  EXPECT_EQ(ps->particleCount(), 12);

  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());

  ps->Play();
  ps->Play();  // already playing: the burst is not doubled
  Engine::RunFrames(1);
  EXPECT_EQ(ps->particleCount(), 12);
  // The second argument also removes the living particles, which a plain Stop() leaves to age.
  ps->Stop(true, true);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, OneShotDiesAfterLifetimeAndStopsPlayingAfterDuration) {
  ParticleSystem* ps = MakeBurst();
  ps->Play();
  Engine::RunFrames(1);
  EXPECT_EQ(ps->particleCount(), 12);
  // One frame plus 27 more at 60 per second makes 28/60 = 0.467 s, below the 0.5 s lifetime. The
  // next 0.1 s passes it, and the last 0.5 s brings the total beyond the 1 s duration.
  Engine::RunSeconds(0.45);  // 0.467 s old: still alive
  EXPECT_EQ(ps->particleCount(), 12);
  Engine::RunSeconds(0.1);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying());  // the cycle runs to its 1 s duration
  Engine::RunSeconds(0.5);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, BurstCyclesAndRateEmission) {
  struct Case {
    const char* what;
    float rate;
    std::vector<ParticleBurst> bursts;
    double seconds;
    int expected;
  };
  // The first case fires at 0.1, 0.3 and 0.5 s, 5 particles each time, giving 15. The rate case
  // gives 20 x 0.5 = 10.
  const Case cases[] = {
      {"three cycles of 5", 0.f, {{0.1f, 5, 3, 0.2f}}, 1.0, 15},
      {"a burst not reached yet", 0.f, {{0.8f, 5, 1, 0.f}}, 0.5, 0},
      {"two bursts", 0.f, {{0.f, 4, 1, 0.f}, {0.3f, 6, 1, 0.f}}, 0.5, 10},
      {"rate of 20 per second", 20.f, {}, 0.5, 10},
  };
  for (const Case& c : cases) {
    // Drops the previous case's system, so each case starts from an empty scene.
    Engine::Reset();
    GameObject* go = GameObject::Create("Fx");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = false;
    ps->duration = 2.f;
    // Longer than the longest run of 1 s, so nothing dies and the live count equals the number
    // emitted.
    ps->startLifetime = {5.f, 5.f};
    ps->rateOverTime = c.rate;
    ps->bursts = c.bursts;
    ps->Play();
    Engine::RunSeconds(c.seconds);
    EXPECT_EQ(ps->particleCount(), c.expected) << c.what;
  }
}

TEST_F(ParticleTest, LoopingRepeatsBurstsEachCycle) {
  GameObject* go = GameObject::Create("Exhaust");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->loop = true;
  ps->duration = 0.5f;
  ps->rateOverTime = 0.f;
  ps->bursts = {{0.f, 3, 1, 0.f}};
  ps->startLifetime = {10.f, 10.f};
  ps->Play();
  Engine::RunSeconds(1.2);  // cycles starting at 0, 0.5 and 1.0
  // Three cycles of 3 particles; the 10 s lifetime keeps them all alive, and the next cycle would
  // start at 1.5 s.
  EXPECT_EQ(ps->particleCount(), 9);
  EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleTest, PoolCapsAtMaxParticles) {
  ParticleSystem* ps = MakeBurst();
  ps->maxParticles = 5;
  ps->Play();
  Engine::RunFrames(1);
  // The burst asks for 12, and the 7 that find no room are dropped.
  EXPECT_EQ(ps->particleCount(), 5);
}

// Undrawn particles skip their motion only: a trail whose small pool fills and empties
// keeps the same count, and draws the same random numbers, frame by frame.
TEST_F(ParticleTest, UndrawnParticlesAgeAndEmitAsDrawnOnes) {
  auto run = [&](bool drawn) {
    // This flag is application-wide, so it is set back to true before the run returns.
    Application::framesDrawn = drawn;
    ParticleSystem* ps = MakeBurst();
    ps->loop = true;
    ps->rateOverTime = 40.f;
    // At 40 per second and 0.5 s of life about 20 particles would be alive, so a pool of 8 fills,
    // and new ones wait for deaths. The 90 frames last 1.5 s, past the 1 s loop point and its
    // second burst.
    ps->maxParticles = 8;
    ps->simulationSpace = ParticleSystemSimulationSpace::World;
    ps->Play();
    std::vector<int> counts;
    for (int f = 0; f < 90; ++f) {
      Engine::RunFrames(1);
      counts.push_back(ps->particleCount());
    }
    Application::framesDrawn = true;
    // Left alive, this system would go on drawing from the same random sequence during the second
    // run.
    GameObject::DestroyImmediate(ps->gameObject());
    // The next random value matches between runs only if both left the generator in the same
    // state, so it exposes an extra or missing draw.
    return std::pair(counts, Random::value());
  };
  const auto drawn = run(true);
  const auto undrawn = run(false);
  EXPECT_EQ(undrawn.first, drawn.first);
  EXPECT_EQ(undrawn.second, drawn.second);
}

TEST_F(ParticleTest, PlayWithChildrenReachesChildSystems) {
  ParticleSystem* parent = MakeBurst();
  GameObject* child = GameObject::Create("Sparks", parent->transform());
  auto* sparks = child->AddComponent<ParticleSystem>();
  sparks->Stop(false, true);  // it started on creation (play on awake)
  // False keeps the call to this system. The parent is stopped again afterwards so that the next
  // Play() is a real start.
  parent->Play(false);
  EXPECT_FALSE(sparks->isPlaying());
  parent->Stop(false);
  parent->Play();
  EXPECT_TRUE(sparks->isPlaying());
  parent->Stop();
  EXPECT_FALSE(sparks->isPlaying());
}

TEST_F(ParticleTest, PlayOnAwakeRestartsWhenPooledObjectIsReactivated) {
  ParticleSystem* ps = MakeBurst(true);
  EXPECT_TRUE(ps->isPlaying());
  Engine::RunFrames(1);
  EXPECT_EQ(ps->particleCount(), 12);
  ps->gameObject()->SetActive(false);
  // Deactivating both clears and stops, so a pooled object comes back without old particles and
  // plays from the start.
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  ps->gameObject()->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleTest, SimulationSpaceDecidesWhetherParticlesFollowTheEmitter) {
  for (auto space : {ParticleSystemSimulationSpace::Local, ParticleSystemSimulationSpace::World}) {
    Engine::Reset();
    ParticleSystem* ps = MakeBurst();
    ps->startSpeed = {0.f, 0.f};
    // With a point shape and no speed, a particle is born exactly at the emitter and stays put,
    // which allows exact comparison.
    ps->shape = ParticleSystemShape::Point;
    ps->simulationSpace = space;
    ps->transform()->SetPosition({5, 0, 0});
    ps->Play();
    Engine::RunFrames(1);
    // The emitter moves after the birth and no frame follows, so the stored position is read as it
    // was: relative to the emitter in local space, absolute in world space.
    ps->transform()->SetPosition({9, 0, 0});
    Vector3 p = ps->Particles()[0].position;
    if (space == ParticleSystemSimulationSpace::Local) EXPECT_EQ(p, Vector3(0, 0, 0));  // drawn at the emitter
    else EXPECT_EQ(p, Vector3(5, 0, 0));                                                // stays where it was born
  }
}

TEST_F(ParticleTest, GravityPullsAndOverLifetimeModulesApply) {
  ParticleSystem* ps = MakeBurst();
  ps->startSpeed = {0.f, 0.f};
  ps->shape = ParticleSystemShape::Point;
  ps->gravityModifier = 1.f;
  ps->sizeOverLifetimeEnabled = true;
  ps->sizeAtStart = 1.f;
  ps->sizeAtEnd = 0.f;
  ps->colorOverLifetimeEnabled = true;
  ps->colorAtStart = {1, 1, 1, 1};
  ps->colorAtEnd = {1, 1, 1, 0};
  ps->Play();
  // Half of the 0.5 s lifetime, so particles are still alive and about midway through their fade.
  Engine::RunSeconds(0.25);
  const Particle& p = ps->Particles()[0];
  EXPECT_LT(p.position.y, -0.1f);
  // Going from 1 to 0 linearly leaves 1 - age / lifetime, about 0.5 here. Using the particle's own
  // age keeps the check independent of the exact frame count.
  EXPECT_NEAR(ps->SizeOf(p), 1.f - p.age / p.lifetime, 1e-4f);
  EXPECT_NEAR(ps->ColorOf(p).a, 1.f - p.age / p.lifetime, 1e-4f);
}

}  // namespace
