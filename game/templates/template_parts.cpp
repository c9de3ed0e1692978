/*
 * Supplies the materials, nodes, primitive parts and puff settings that the builders combine. A
 * material request first passes through the innermost live MaterialTheme, then the resource cache,
 * and ends at a magenta ColorMaterial if loading fails. ColorMaterial keeps one material per
 * rounded colour for the life of the program. The current theme is shared global state, so
 * builders must run while their theme object is alive.
 */
#include "game/templates/template_parts.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/templates/template_tuning.h"

using namespace engine;

namespace templates {

namespace {
// Clamps each channel to 0..1, rounds it to a byte and packs them with red on top: {1, 0, 1, 1}
// becomes ff00ffff. Colours closer than one step can share a key.
std::uint32_t Pack(const Color& c) {
  auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(Mathf::Clamp01(v) * 255.f)); };
  return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}
}  // namespace

namespace {
const MaterialTheme* currentTheme = nullptr;
}  // namespace

// The outer theme is remembered, so themes can nest; the inner one hides it entirely rather than
// merging swaps.
MaterialTheme::MaterialTheme(std::map<std::string, std::string> swaps, std::string treeShape)
    : swaps_(std::move(swaps)), treeShape_(std::move(treeShape)), previous_(currentTheme) {
  currentTheme = this;
}
// Restoring works only if themes end in the reverse order of their creation, as scoped locals do.
MaterialTheme::~MaterialTheme() { currentTheme = previous_; }

const std::string& MaterialTheme::TreeShape() {
  // Static so that a reference can be returned when no theme is active.
  static const std::string none;
  return currentTheme ? currentTheme->treeShape_ : none;
}

const std::string& MaterialTheme::Swap(const std::string& path) {
  if (!currentTheme) return path;
  auto it = currentTheme->swaps_.find(path);
  return it == currentTheme->swaps_.end() ? path : it->second;
}

Material* MaterialAt(const std::string& requested) {
  const std::string& path = MaterialTheme::Swap(requested);
  if (Material* m = Resources::Load<Material>(path)) return m;
  // Keyed by the path after the swap, so each missing file is reported once however many parts ask
  // for it.
  static std::set<std::string> reported;
  if (reported.insert(path).second)
    Debug::LogError(Str("Templates: material \"", path, "\" (", Resources::FileNameOf(path),
                        ") is missing or invalid; a magenta stand-in is drawn"));
  return ColorMaterial({1.f, 0.f, 1.f, 1.f});
}

Material* ColorMaterial(const Color& color) {
  // Kept by the resource cache under a path of their own, so every template shares one
  // material per colour and the renderer batches them together.
  static std::map<std::uint32_t, Ref<Material>> made;
  const std::uint32_t key = Pack(color);
  // Indexing adds an empty entry for a new colour; it is filled at the end, and an empty one leads
  // to a fresh material.
  if (Material* m = made[key].Get()) return m;
  char path[40];
  std::snprintf(path, sizeof path, "Materials/Tint/%08x", key);
  auto m = std::make_unique<Material>(ShaderKind::LitColor);
  // The unrounded colour is used, so whoever asks first decides the exact shade for that key.
  m->set_color(color);
  // Skips the 10 characters of "Materials/", leaving a name such as "Tint/ff00ffff".
  m->name = path + 10;
  // Ownership moves to the resource system here, so the raw pointer it returns is used from now
  // on.
  auto* raw = static_cast<Material*>(Resources::RegisterAsset(path, std::move(m)));
  made[key] = raw;
  return raw;
}

GameObject* Node(const char* name, Transform* parent, const Vector3& localPosition, const Vector3& localEuler) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(localPosition);
  go->transform()->SetLocalEulerAngles(localEuler);
  return go;
}

GameObject* Part(const char* name, Transform* parent, PrimitiveType type, Material* material,
                 const Vector3& localPosition, const Vector3& size, const Vector3& localEuler) {
  return CreatePrimitive(type, material, parent, localPosition, size, localEuler, name);
}

void SetUpPuffs(ParticleSystem& ps, const TemplateTuning& t, const std::string& prefix) {
  auto key = [&](const char* k) { return prefix + "." + k; };
  ps.playOnAwake = t.Bool(key("playOnAwake"), false);
  ps.loop = t.Bool(key("loop"), false);
  ps.duration = t.Float(key("duration"), 0.3f);
  ps.rateOverTime = t.Float(key("rate"), 0.f);
  // Clears earlier bursts so that setting up the same system twice doesn't stack them.
  ps.bursts.clear();
  if (int burst = t.Int(key("burst"), 0); burst > 0) ps.bursts.push_back({0.f, burst, 1, 0.01f});
  const float lifetime = t.Float(key("lifetime"), 0.45f);
  // The tuned value is the upper end of a range: a lifetime of 0.45 gives 0.315 to 0.45. Speed and
  // size work alike, with lower ends of 50% and 60%.
  ps.startLifetime = {lifetime * 0.7f, lifetime};
  const float speed = t.Float(key("speed"), 1.5f);
  ps.startSpeed = {speed * 0.5f, speed};
  const float size = t.Float(key("size"), 0.25f);
  ps.startSize = {size * 0.6f, size};
  ps.startColor = t.Color(key("color"), {0.72f, 0.72f, 0.72f, 0.9f});
  ps.gravityModifier = t.Float(key("gravity"), -0.05f);
  ps.simulationSpace =
      t.Bool(key("world"), false) ? ParticleSystemSimulationSpace::World : ParticleSystemSimulationSpace::Local;
  ps.shape = ParticleSystemShape::Sphere;
  ps.shapeRadius = t.Float(key("radius"), 0.15f);
  ps.maxParticles = t.Int(key("maxParticles"), 32);
  ps.sizeOverLifetimeEnabled = true;
  ps.sizeAtStart = 1.f;
  ps.sizeAtEnd = t.Float(key("sizeAtEnd"), 1.8f);
  ps.colorOverLifetimeEnabled = true;
  ps.colorAtStart = Color::white();
  // Alpha falls to 0 by the end of the lifetime, so puffs fade out while they grow.
  ps.colorAtEnd = {1, 1, 1, 0};
  // Copies of these effects wait inactive in pools: sized now, not when first played.
  ps.Prepare();
}

}  // namespace templates
