#include "engine/render/particle_system.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/builtin_textures.h"
#include "engine/render/live_list.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;

std::vector<ParticleSystem*>& LiveList() {
  // Never destroyed: objects torn down at process exit may still unregister.
  static auto* v = [] {
    auto* made = new std::vector<ParticleSystem*>();
    made->reserve(256);  // effects taken from pools during play go live without growing it
    return made;
  }();
  return *v;
}

// The systems of one effect, gathered to play or stop them together; made at start-up with
// room for an effect's systems and those of effects started from their hooks, so the
// first effect played during play does not allocate.
std::vector<ParticleSystem*> gFamilyScratch = [] {
  std::vector<ParticleSystem*> made;
  made.reserve(64);
  return made;
}();

Vector3 RandomUnitVector() {
  // Uniform on the sphere: z uniform in [-1, 1], angle uniform.
  float z = Random::Range(-1.f, 1.f);
  float a = Random::Range(0.f, 2.f * Mathf::PI);
  float r = std::sqrt(std::max(0.f, 1.f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}
}  // namespace

float ParticleRange::Pick() const { return max > min ? Random::Range(min, max) : min; }

const std::vector<ParticleSystem*>& ParticleSystem::Live() { return LiveList(); }

Material* ParticleSystem::DefaultMaterial() {
  static std::unique_ptr<Material> m = [] {
    auto mat = std::make_unique<Material>(ShaderKind::UnlitSprite);
    mat->name = "Particles-Default";
    mat->mainTexture = SoftCircleTexture();
    mat->renderQueue = 3000;
    return mat;
  }();
  return m.get();
}

void ParticleSystem::Internal_SetLive(bool live) {
  MonoBehaviour::Internal_SetLive(live);
  SetListed(LiveList(), this, live, [](ParticleSystem* p) -> int& { return p->liveSlot_; });
}

void ParticleSystem::Awake() {}

void ParticleSystem::Start() { Prepare(); }

void ParticleSystem::Prepare() {
  EnsurePool();
  burstCyclesDone_.reserve(bursts.size());
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  // A deactivated effect is gone; a reactivated one starts afresh.
  playing_ = false;
  count_ = 0;
}

void ParticleSystem::ForSelfAndChildren(bool withChildren, void (*fn)(ParticleSystem&, bool), bool arg) {
  if (!withChildren) {
    fn(*this, arg);
    return;
  }
  std::vector<ParticleSystem*>& scratch = gFamilyScratch;
  size_t mark = scratch.size();  // re-entrancy safe: each call uses its own tail
  gameObject()->GetComponentsInChildren<ParticleSystem>(scratch, true);
  for (size_t i = mark; i < scratch.size(); ++i) fn(*scratch[i], arg);
  scratch.resize(mark);
}

void ParticleSystem::EnsurePool() {
  // Sized when playing starts, so simulation itself never allocates.
  if (static_cast<int>(particles_.size()) != std::max(maxParticles, 0)) {
    particles_.resize(static_cast<size_t>(std::max(maxParticles, 0)));
    count_ = std::min(count_, static_cast<int>(particles_.size()));
  }
}

void ParticleSystem::Restart() {
  EnsurePool();
  burstCyclesDone_.assign(bursts.size(), 0);
  time_ = 0.f;
  emitCarry_ = 0.f;
  delayLeft_ = startDelay;
  playing_ = true;
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p, bool) {
    if (!p.playing_) p.Restart();
  }, false);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p, bool c) {
    p.playing_ = false;
    if (c) p.count_ = 0;
  }, clear);
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p, bool) { p.count_ = 0; }, false);
}

void ParticleSystem::Emit(int count) {
  EnsurePool();
  const Matrix4x4 toWorld = SpawnMatrix();
  for (int i = 0; i < count; ++i) SpawnOne(toWorld);
}

Matrix4x4 ParticleSystem::SpawnMatrix() const {
  return simulationSpace == ParticleSystemSimulationSpace::World ? transform()->localToWorldMatrix() : Matrix4x4(1.f);
}

void ParticleSystem::SpawnOne(const Matrix4x4& toWorld) {
  if (count_ >= static_cast<int>(particles_.size())) return;  // the pool is full
  Vector3 pos(0.f), dir(0, 0, 1);
  switch (shape) {
    case ParticleSystemShape::Cone: {
      Vector2 d = Random::insideUnitCircle();
      pos = Vector3(d.x, d.y, 0) * shapeRadius;
      float spread = std::tan(std::clamp(shapeAngle, 0.f, 89.f) * Mathf::Deg2Rad);
      dir = glm::normalize(Vector3(d.x * spread, d.y * spread, 1.f));
      break;
    }
    case ParticleSystemShape::Sphere:
      dir = RandomUnitVector();
      pos = dir * shapeRadius * std::cbrt(Random::value());
      break;
    case ParticleSystemShape::Hemisphere:
      dir = RandomUnitVector();
      if (dir.z < 0) dir.z = -dir.z;
      pos = dir * shapeRadius * std::cbrt(Random::value());
      break;
    case ParticleSystemShape::Point: break;
  }
  Particle& p = particles_[static_cast<size_t>(count_++)];
  p.velocity = dir * startSpeed.Pick();
  p.position = pos;
  if (simulationSpace == ParticleSystemSimulationSpace::World) {
    p.position = Vector3(toWorld * Vector4(pos, 1.f));
    p.velocity = glm::normalize(Vector3(toWorld * Vector4(dir, 0.f))) * glm::length(p.velocity);
  }
  p.age = 0.f;
  p.lifetime = std::max(startLifetime.Pick(), 1e-4f);
  p.size = startSize.Pick();
  p.rotation = startRotation.Pick();
  p.color = startColor;
}

void ParticleSystem::Update() { Simulate(Time::deltaTime); }

void ParticleSystem::Simulate(float dt) {
  // Stopped with nothing left alive: nothing to age, move or emit. Most systems (a hit
  // puff between hits) sit like this nearly all the time.
  if (dt <= 0.f || (!playing_ && count_ == 0)) return;
  // Age and move the living; swap-remove the dead so live ones stay packed. With no frame
  // drawn only their ages matter: how many live decides whether more can be let out (and
  // so what the shared random source hands out).
  const bool drawn = Application::framesDrawn;
  Vector3 gravity(0, -kGravity * gravityModifier, 0);
  if (drawn && gravityModifier != 0.f && simulationSpace == ParticleSystemSimulationSpace::Local)
    gravity = glm::inverse(transform()->rotation()) * gravity;
  for (int i = 0; i < count_;) {
    Particle& p = particles_[static_cast<size_t>(i)];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = particles_[static_cast<size_t>(--count_)];
      continue;
    }
    if (drawn) {
      p.velocity += gravity * dt;
      p.position += p.velocity * dt;
    }
    ++i;
  }
  if (!playing_) return;
  // Read once for all the particles let out in this step (the object does not move meanwhile).
  std::optional<Matrix4x4> toWorld;
  auto spawn = [&] {
    if (!toWorld) toWorld = SpawnMatrix();
    SpawnOne(*toWorld);
  };

  float step = dt;
  if (delayLeft_ > 0.f) {
    delayLeft_ -= step;
    if (delayLeft_ > 0.f) return;
    step = -delayLeft_;
    delayLeft_ = 0.f;
  }
  // Bursts may be edited while playing; new ones start unfired.
  if (burstCyclesDone_.size() != bursts.size()) burstCyclesDone_.resize(bursts.size(), 0);
  const float cycle = std::max(duration, 1e-3f);
  while (step > 0.f) {
    // Slices never straddle the cycle's end, and each one uses up part of the step even
    // when it is too small to move time_ in float precision.
    const float before = time_;
    const float room = cycle - before;
    const float slice = std::min(step, room);
    const float after = slice >= room ? cycle : before + slice;
    step -= slice;
    // Rate emission over the slice of the cycle.
    emitCarry_ += rateOverTime * slice;
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    for (int k = 0; k < n; ++k) spawn();
    // Bursts whose next cycle falls inside the slice (the very start included).
    for (size_t b = 0; b < bursts.size(); ++b) {
      const ParticleBurst& burst = bursts[b];
      int& done = burstCyclesDone_[b];
      while (done < std::max(burst.cycles, 1)) {
        float at = burst.time + static_cast<float>(done) * burst.interval;
        if (at >= after && !(after >= cycle && at <= cycle)) break;
        for (int k = 0; k < burst.count; ++k) spawn();
        ++done;
      }
    }
    time_ = after;
    if (time_ >= cycle) {
      if (loop) {
        time_ = 0.f;
        std::fill(burstCyclesDone_.begin(), burstCyclesDone_.end(), 0);
      } else {
        break;
      }
    }
  }
  // A one-shot system stops playing once its cycle is over and its particles are gone.
  if (!loop && time_ >= cycle && count_ == 0) playing_ = false;
}

}  // namespace engine
