#pragma once
// Materials: a shared asset naming a shader kind (shader_kinds.h) and its named
// properties (colours, floats, vectors). Renderers point at a shared material; a
// per-renderer MaterialPropertyBlock overrides values without copying the material.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/resources.h"
#include "engine/render/material_property_block.h"
#include "engine/render/shader_kinds.h"
#include "engine/render/texture.h"

namespace engine {

class Material : public ScriptableObject {
 public:
  explicit Material(ShaderKind kind = ShaderKind::LitColor);
  // A copy with the same shader and values (a renderer's own material).
  std::unique_ptr<Material> Clone() const;

  ShaderKind shader() const { return shader_; }
  void SetShader(ShaderKind kind);

  void SetColor(std::string_view name, const Color& c) { SetColor(Shader::PropertyToID(name), c); }
  void SetColor(int id, const Color& c);
  void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
  void SetFloat(int id, float v);
  void SetVector(std::string_view name, const Vector4& v) { SetVector(Shader::PropertyToID(name), v); }
  void SetVector(int id, const Vector4& v);
  // Missing properties read as zero (white for "_Color"), as shaders see them.
  Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
  Color GetColor(int id) const;
  float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
  float GetFloat(int id) const;
  Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
  Vector4 GetVector(int id) const;
  bool HasProperty(std::string_view name) const { return values_.Has(Shader::PropertyToID(name)); }
  bool HasProperty(int id) const { return values_.Has(id); }

  Color color() const { return GetColor(Shader::ColorId()); }
  void set_color(const Color& c) { SetColor(Shader::ColorId(), c); }

  // The sprite shader's texture (nullptr: white).
  Ref<Texture2D> mainTexture;
  // Draw order among transparent materials; opaque ones draw first whatever the value.
  int renderQueue = 2000;

  // Changes whenever a value changes (renderers cache resolved values by it).
  std::uint64_t version() const { return version_; }
  const MaterialPropertyBlock& Values() const { return values_; }

  // {"shader": "LitColor", "properties": {"_Color": [r, g, b, a], "_Glow": 0.5}}
  // The shader is a registered kind's name; numbers are floats, arrays of 2 to 4 numbers
  // vectors/colours.
  static std::unique_ptr<Material> FromJson(const nlohmann::json& j, const std::string& file);

 private:
  ShaderKind shader_;
  MaterialPropertyBlock values_;
  std::uint64_t version_ = 1;
};

}  // namespace engine
