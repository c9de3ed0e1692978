#pragma once
// Particle effects (exhaust, hit sparks, the win burst). Simulation is game logic: it runs
// on the frame clock headless too, in a pool sized once by `maxParticles`, so a playing
// system allocates nothing per frame. The renderer draws live particles as camera-facing
// quads or small cubes with the system's material.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/material.h"

namespace engine {

enum class ParticleSystemSimulationSpace : std::uint8_t { Local, World };
enum class ParticleSystemShape : std::uint8_t { Cone, Sphere, Hemisphere, Point };
enum class ParticleSystemRenderMode : std::uint8_t { Billboard, Cube };

struct ParticleBurst {
  float time = 0.f;  // seconds into the cycle
  int count = 10;
  int cycles = 1;
  float interval = 0.01f;
};

// A value picked uniformly in [min, max] for each particle.
struct ParticleRange {
  float min = 1.f, max = 1.f;
  float Pick() const;
};

struct Particle {
  Vector3 position;  // local or world, per the simulation space
  Vector3 velocity;
  float age = 0.f;
  float lifetime = 1.f;
  float size = 1.f;
  float rotation = 0.f;  // degrees, billboards only
  Color color;
};

class ParticleSystem : public MonoBehaviour {
 public:
  // Main module.
  float duration = 5.f;
  bool loop = true;
  bool playOnAwake = true;
  float startDelay = 0.f;
  ParticleRange startLifetime{5.f, 5.f};
  ParticleRange startSpeed{5.f, 5.f};
  ParticleRange startSize{1.f, 1.f};
  ParticleRange startRotation{0.f, 0.f};
  Color startColor = Color::white();
  float gravityModifier = 0.f;
  ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
  int maxParticles = 1000;
  // Emission.
  float rateOverTime = 10.f;
  std::vector<ParticleBurst> bursts;
  // Shape: a cone opens along the object's +Z.
  ParticleSystemShape shape = ParticleSystemShape::Cone;
  float shapeAngle = 25.f;  // degrees
  float shapeRadius = 1.f;
  // Over lifetime: size multiplier and colour run linearly from start to end.
  bool sizeOverLifetimeEnabled = false;
  float sizeAtStart = 1.f, sizeAtEnd = 0.f;
  bool colorOverLifetimeEnabled = false;
  Color colorAtStart = Color::white(), colorAtEnd{1, 1, 1, 0};
  // Rendering.
  ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;
  Ref<Material> material;  // nullptr: the default particle material

  // Starts emitting from the beginning of the cycle (no-op while already playing).
  void Play(bool withChildren = true);
  // Stops emitting; live particles fade out on their own unless `clear`.
  void Stop(bool withChildren = true, bool clear = false);
  // Removes every live particle (playing systems keep playing).
  void Clear(bool withChildren = true);
  // Emits `count` particles now, playing or not.
  void Emit(int count);

  // Playing from Play until Stop, or for a one-shot system until its cycle is over and
  // its last particle has died. A stopped system still lives out its particles.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && delayLeft_ <= 0.f && (loop || time_ < duration); }
  bool IsAlive() const { return playing_ || count_ > 0; }
  int particleCount() const { return count_; }
  // Seconds into the current cycle.
  float time() const { return time_; }
  // Live particles are the first particleCount() entries.
  const Particle* Particles() const { return particles_.data(); }
  // Size and colour of a live particle now, over-lifetime modules applied.
  float SizeOf(const Particle& p) const {
    return sizeOverLifetimeEnabled ? p.size * Mathf::LerpUnclamped(sizeAtStart, sizeAtEnd, p.age / p.lifetime) : p.size;
  }
  Color ColorOf(const Particle& p) const {
    if (!colorOverLifetimeEnabled) return p.color;
    Color k = Color::Lerp(colorAtStart, colorAtEnd, p.age / p.lifetime);
    return {p.color.r * k.r, p.color.g * k.g, p.color.b * k.b, p.color.a * k.a};
  }
  // Steps the simulation by `dt` seconds (Update calls it with the frame's scaled time).
  void Simulate(float dt);

  // Every live system with particles to draw or simulate.
  static const std::vector<ParticleSystem*>& Live();

  void Awake() override;
  // Sizes the particle pool for the settings made after creation, so a later Play
  // allocates nothing.
  void Start() override;
  // What Start does ahead of time: sizes the pool by `maxParticles` and the burst
  // bookkeeping now, so a copy made inactive (a pooled effect) allocates nothing when it
  // is first played.
  void Prepare();
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static Material* DefaultMaterial();

 protected:
  void Internal_SetLive(bool live) override;

 private:
  void EnsurePool();
  void Restart();
  // The object's world matrix for a system simulated in world space (else identity).
  Matrix4x4 SpawnMatrix() const;
  void SpawnOne(const Matrix4x4& toWorld);
  void ForSelfAndChildren(bool withChildren, void (*fn)(ParticleSystem&, bool), bool arg);

  std::vector<Particle> particles_;
  std::vector<int> burstCyclesDone_;
  int count_ = 0;
  float time_ = 0.f;
  float delayLeft_ = 0.f;
  float emitCarry_ = 0.f;
  bool playing_ = false;
  int liveSlot_ = -1;
};

}  // namespace engine
