#pragma once
// Named shader values. A block set on a renderer overrides its material's values for that
// renderer only, so renderers keep sharing one material (and one draw batch).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Property names to small integer ids, looked up once and reused.
class Shader {
 public:
  static int PropertyToID(std::string_view name);
  static const std::string& PropertyName(int id);
  // The id every shader kind knows ("_Color"), so hot paths need no string lookup.
  static int ColorId();
};

class MaterialPropertyBlock {
 public:
  void SetColor(std::string_view name, const Color& c) { SetColor(Shader::PropertyToID(name), c); }
  void SetColor(int id, const Color& c) { Set(id, {c.r, c.g, c.b, c.a}); }
  void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
  void SetFloat(int id, float v) { Set(id, {v, 0, 0, 0}); }
  void SetVector(std::string_view name, const Vector4& v) { SetVector(Shader::PropertyToID(name), v); }
  void SetVector(int id, const Vector4& v) { Set(id, v); }

  Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
  Color GetColor(int id) const {
    Vector4 v = Get(id);
    return {v.x, v.y, v.z, v.w};
  }
  float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
  float GetFloat(int id) const { return Get(id).x; }
  Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
  Vector4 GetVector(int id) const { return Get(id); }

  bool Has(int id) const { return Find(id) != nullptr; }
  bool isEmpty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }

  // The stored value, or nullptr.
  const Vector4* Find(int id) const {
    for (const Entry& e : entries_)
      if (e.id == id) return &e.value;
    return nullptr;
  }
  Vector4 Get(int id) const {
    const Vector4* v = Find(id);
    return v ? *v : Vector4(0.f);
  }
  void Set(int id, const Vector4& v) {
    for (Entry& e : entries_)
      if (e.id == id) {
        e.value = v;
        return;
      }
    entries_.push_back({id, v});
  }
  struct Entry {
    int id;
    Vector4 value;
    bool operator==(const Entry&) const = default;
  };
  const std::vector<Entry>& Entries() const { return entries_; }
  bool operator==(const MaterialPropertyBlock&) const = default;

 private:
  // A handful of values per block: a flat list beats a map.
  std::vector<Entry> entries_;
};

}  // namespace engine
