#pragma once
// Building blocks shared by the templates: materials by resource path (with a loud
// fallback), plain colour materials made on demand, primitive parts and empty nodes,
// and the small grey puff effect used for hits and exhaust.
#include <map>
#include <string>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine {
class GameObject;
class Material;
class ParticleSystem;
class Transform;
}  // namespace engine
class TemplateTuning;

namespace templates {

// The material asset at `path` ("Materials/CarRed"); a missing or broken one is logged
// once and replaced by a magenta stand-in, so the gap shows instead of vanishing.
engine::Material* MaterialAt(const std::string& path);
// While one is alive, MaterialAt answers the theme's stand-in for each material it names
// ("Materials/Grass" -> "Materials/Themes/Winter/Snow"), so one builder makes every
// environment theme and its obstacle models. Templates are built synchronously, so the
// scope covers exactly one build.
class MaterialTheme {
 public:
  // `treeShape` is how the theme's trees grow: "pine", "cactus", or "" for round crowns.
  explicit MaterialTheme(std::map<std::string, std::string> swaps, std::string treeShape = "");
  // The tree shape of the theme being built ("" outside a theme).
  static const std::string& TreeShape();
  // The theme's stand-in for a material path, or the path itself.
  static const std::string& Swap(const std::string& path);
  ~MaterialTheme();
  MaterialTheme(const MaterialTheme&) = delete;
  MaterialTheme& operator=(const MaterialTheme&) = delete;

 private:
  std::map<std::string, std::string> swaps_;
  std::string treeShape_;
  const MaterialTheme* previous_;
};

// A shared lit material of one colour (one per distinct colour, made on first use).
engine::Material* ColorMaterial(const engine::Color& color);

// An empty child object.
engine::GameObject* Node(const char* name, engine::Transform* parent, const engine::Vector3& localPosition = {0, 0, 0},
                         const engine::Vector3& localEuler = {0, 0, 0});
// A child drawing a unit primitive scaled to `size` and centred at `localPosition`.
engine::GameObject* Part(const char* name, engine::Transform* parent, engine::PrimitiveType type,
                         engine::Material* material, const engine::Vector3& localPosition,
                         const engine::Vector3& size, const engine::Vector3& localEuler = {0, 0, 0});

// Sets up a particle system of small grey puffs from the keys under `prefix` of `tuning`
// ("<prefix>.rate", ".burst", ".lifetime", ".speed", ".size", ".color", ".world"...).
void SetUpPuffs(engine::ParticleSystem& ps, const TemplateTuning& tuning, const std::string& prefix);

}  // namespace templates
