#pragma once
// Resources by path: JSON data assets under the assets folder, and object templates
// registered by path whose instantiation builds a fresh object tree.
//
// A data asset type T derives from ScriptableObject and provides
//   static std::unique_ptr<T> FromJson(const nlohmann::json& j, const std::string& file);
// answering nullptr (after logging "file: field: what is wrong") when the asset is invalid.
// A missing resource answers nullptr and logs nothing: the caller decides.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <type_traits>

#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;

class ScriptableObject : public Object {};

// An object template: `build` fills in the fresh root object it is given.
// The tree is built inactive and then activated, so every Awake sees the whole tree,
// in hierarchy order, as on any engine that instantiates a stored template.
class Prefab : public Object {
 public:
  std::function<void(GameObject&)> build;
  bool startsActive = true;
};

class Resources {
 public:
  static void SetRoot(const std::string& assetsDir);
  static const std::string& Root();

  // The parsed JSON of "<root>/<path>.json"; nullopt when missing. A file that does not
  // parse is logged with its name and the parser's position.
  static std::optional<nlohmann::json> LoadJson(const std::string& path);
  // "<path>.json" relative to the root, as used in messages.
  static std::string FileNameOf(const std::string& path);

  template <class T> static T* Load(const std::string& path);

  static Prefab* RegisterTemplate(const std::string& path, std::function<void(GameObject&)> build,
                                  bool startsActive = true);
  static Prefab* LoadPrefab(const std::string& path);
  // Puts an asset in place under a path (tests and code-built assets); replaces any other.
  static Object* RegisterAsset(const std::string& path, std::unique_ptr<Object> asset);
  // Forgets every cached asset (registered templates stay).
  static void UnloadAll();
  // A relative path that stays inside the assets folder (no "..", no absolute path).
  static bool IsResourcePath(const std::string& path);

 private:
  static Object* Cached(const std::string& path, std::type_index type);
  static Object* Cache(const std::string& path, std::type_index type, std::unique_ptr<Object> asset);
  // Reads, parses and caches a data asset; keeps the JSON parser out of every includer.
  using AssetParser = std::unique_ptr<Object> (*)(const nlohmann::json& j, const std::string& file);
  static Object* LoadAsset(const std::string& path, std::type_index type, AssetParser parse);
  static std::optional<nlohmann::json> LoadJsonQuiet(const std::string& path, bool& missing);
};

// Instantiates a template under `parent` (keeping the template's local pose).
GameObject* Instantiate(const Prefab* prefab, Transform* parent = nullptr);

template <class T>
T* Resources::Load(const std::string& path) {
  if constexpr (std::is_same_v<T, Prefab>) {
    return LoadPrefab(path);
  } else {
    return static_cast<T*>(LoadAsset(path, typeid(T), [](const nlohmann::json& j, const std::string& file) {
      return std::unique_ptr<Object>(T::FromJson(j, file));
    }));
  }
}

}  // namespace engine
