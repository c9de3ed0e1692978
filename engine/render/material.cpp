/*
 * Gives shader property names integer ids and builds materials whose values are stored under those
 * ids. The name registry is one per process, so an id means the same property in every material.
 * Setters write the value and raise version_, which marks the material as changed. FromJson
 * constructs the material first and then applies the file's properties, so these override the
 * shader kind's defaults.
 */
#include "engine/render/material.h"

#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {
// The two halves mirror each other: names[id] is the name that ids maps to id. Entries are only
// added, so an id stays valid once given out.
struct PropertyRegistry {
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names;
};
PropertyRegistry& Registry() {
  static PropertyRegistry r;
  return r;
}
}  // namespace

int Shader::PropertyToID(std::string_view name) {
  PropertyRegistry& r = Registry();
  auto it = r.ids.find(std::string(name));
  if (it != r.ids.end()) return it->second;
  // Ids are dense from 0: with two names registered, the next new one gets 2.
  int id = static_cast<int>(r.names.size());
  r.names.emplace_back(name);
  r.ids.emplace(r.names.back(), id);
  return id;
}

// An id out of range, negative included, yields the empty name. The reference points into the
// registry's vector, so copy the name before registering further ones.
const std::string& Shader::PropertyName(int id) {
  static const std::string none;
  PropertyRegistry& r = Registry();
  return id >= 0 && id < static_cast<int>(r.names.size()) ? r.names[static_cast<size_t>(id)] : none;
}

int Shader::ColorId() {
  static const int id = PropertyToID("_Color");
  return id;
}
Material::Material(ShaderKind kind) : shader_(kind) {
  // Shaders see white for a colour nobody set; a kind may start with values of its own.
  values_.SetColor(Shader::ColorId(), Color::white());
  // Runs after the white above, so a kind's own _Color wins.
  for (const auto& [id, value] : ShaderKinds::Info(kind).defaults) values_.SetVector(id, value);
}

std::unique_ptr<Material> Material::Clone() const {
  auto m = std::make_unique<Material>(shader_);
  m->name = name;
  // Replaces everything the constructor filled in; version_ is not carried over.
  m->values_ = values_;
  m->mainTexture = mainTexture;
  m->renderQueue = renderQueue;
  return m;
}

// Values already set stay, and the new kind's defaults are not applied.
void Material::SetShader(ShaderKind kind) {
  shader_ = kind;
  ++version_;
}
void Material::SetColor(int id, const Color& c) {
  values_.SetColor(id, c);
  ++version_;
}
void Material::SetFloat(int id, float v) {
  values_.SetFloat(id, v);
  ++version_;
}
void Material::SetVector(int id, const Vector4& v) {
  values_.SetVector(id, v);
  ++version_;
}
Color Material::GetColor(int id) const { return values_.GetColor(id); }
float Material::GetFloat(int id) const { return values_.GetFloat(id); }
Vector4 Material::GetVector(int id) const { return values_.GetVector(id); }

// Absent keys keep their defaults; the first malformed one logs an error and returns null, never a
// half-read material.
std::unique_ptr<Material> Material::FromJson(const nlohmann::json& j, const std::string& file) {
  if (!j.is_object()) {
    Debug::LogError(Str(file, ": material: expected an object"));
    return nullptr;
  }
  ShaderKind kind = ShaderKind::LitColor;
  if (auto it = j.find("shader"); it != j.end()) {
    if (!it->is_string() || !ShaderKinds::Find(it->get<std::string>(), kind)) {
      Debug::LogError(Str(file, ": shader: unknown shader kind ", it->dump()));
      return nullptr;
    }
  }
  auto m = std::make_unique<Material>(kind);
  if (auto it = j.find("renderQueue"); it != j.end()) {
    if (!it->is_number_integer()) {
      Debug::LogError(Str(file, ": renderQueue: expected an integer"));
      return nullptr;
    }
    m->renderQueue = it->get<int>();
  }
  if (auto it = j.find("properties"); it != j.end()) {
    if (!it->is_object()) {
      Debug::LogError(Str(file, ": properties: expected an object"));
      return nullptr;
    }
    for (auto& [key, value] : it->items()) {
      if (value.is_number()) {
        m->SetFloat(key, value.get<float>());
        continue;
      }
      bool ok = value.is_array() && value.size() >= 2 && value.size() <= 4;
      // Short arrays get z = 0 and w = 1: [3, 5] becomes (3, 5, 0, 1).
      Vector4 v(0, 0, 0, value.is_array() && value.size() == 4 ? 0.f : 1.f);
      if (ok) {
        for (size_t i = 0; i < value.size(); ++i) {
          if (!value[i].is_number()) ok = false;
          else v[static_cast<int>(i)] = value[i].get<float>();
        }
      }
      if (!ok) {
        Debug::LogError(Str(file, ": properties.", key, ": expected a number or an array of 2 to 4 numbers"));
        return nullptr;
      }
      m->SetVector(key, v);
    }
  }
  return m;
}

}  // namespace engine
