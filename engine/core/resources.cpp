/*
 * Turns relative paths into shared objects: JSON data files become typed assets, parsed on first
 * request and then answered from a cache, while object templates come from a separate map filled
 * by registration. Both maps own their entries and hand out raw pointers, so replacing an entry
 * leaves earlier pointers to it dangling. A data asset goes through the path check, the
 * size-bounded read, the limit check and the parser in that order, and a failed load caches
 * nothing.
 */
#include "engine/core/resources.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/platform/file_store.h"
#include "engine/core/game_object.h"
#include "engine/core/json_limits.h"
#include "engine/core/log.h"

namespace engine {
namespace {
struct ResState {
  std::string root = UNPARK_ASSETS_DIR;
  // Keyed by type as well as path, so one file loaded as two asset types gets two entries.
  std::map<std::pair<std::string, std::type_index>, std::unique_ptr<Object>> assets;
  std::map<std::string, std::unique_ptr<Prefab>> templates;
};
ResState& LoadedResources() {
  static ResState s;
  return s;
}
}  // namespace


// Cached assets are kept: a path loaded under the previous root still answers that asset until
// UnloadAll.
void Resources::SetRoot(const std::string& dir) { LoadedResources().root = dir; }
const std::string& Resources::Root() { return LoadedResources().root; }
std::string Resources::FileNameOf(const std::string& path) { return path + ".json"; }

bool Resources::IsResourcePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos || path.find('\0') != std::string::npos)
    return false;
  // No segment may climb out of the assets folder.
  for (size_t start = 0; start <= path.size();) {
    // The last segment has no slash after it, so npos is cut to the length. In "a/../b" the
    // segment from 2 to 4 is ".." and is refused; "a..b" is a single segment and passes.
    const size_t end = std::min(path.find('/', start), path.size());
    if (path.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

std::optional<nlohmann::json> Resources::LoadJsonQuiet(const std::string& path, bool& missing) {
  if (!IsResourcePath(path)) {
    // Paths come from data files: one that leaves the assets folder is refused, not opened.
    Debug::LogError(Str(FileNameOf(path), ": not a path inside the assets folder; not loaded"));
    missing = false;
    return std::nullopt;
  }
  std::string file = LoadedResources().root + "/" + path + ".json";
  ReadFault fault;
  auto text = ReadFile(file, kMaxDataFileBytes, &fault);
  if (!text) {
    // An absent file is told to the caller through the flag alone; other read faults are logged
    // here.
    missing = fault.kind == ReadFault::Kind::Missing;
    if (!missing) Debug::LogError(Str(FileNameOf(path), ": cannot be read (", fault.text, "); not loaded"));
    return std::nullopt;
  }
  // Checked on the raw text, so a document over the limits never reaches the parser.
  if (std::string fault = JsonLimitFault(*text); !fault.empty()) {
    Debug::LogError(Str(FileNameOf(path), ": ", fault, "; not loaded"));
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(*text);
  } catch (const nlohmann::json::parse_error& e) {
    Debug::LogError(Str(FileNameOf(path), ": not valid JSON: ", e.what()));
    return std::nullopt;
  }
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& path) {
  bool missing = false;
  return LoadJsonQuiet(path, missing);
}

Object* Resources::Cached(const std::string& path, std::type_index type) {
  auto& a = LoadedResources().assets;
  auto it = a.find({path, type});
  return it == a.end() ? nullptr : it->second.get();
}

Object* Resources::Cache(const std::string& path, std::type_index type, std::unique_ptr<Object> asset) {
  auto& slot = LoadedResources().assets[{path, type}];
  slot = std::move(asset);
  return slot.get();
}

// Failures are not remembered, so each later request reads the file again and repeats any log
// line.
Object* Resources::LoadAsset(const std::string& path, std::type_index type, AssetParser parse) {
  if (Object* o = Cached(path, type)) return o;
  bool missing = false;
  auto j = LoadJsonQuiet(path, missing);
  if (!j) return nullptr;
  std::unique_ptr<Object> asset = parse(*j, FileNameOf(path));
  if (!asset) return nullptr;
  // "cars/red" gives "red"; without a slash npos + 1 wraps to 0 and the whole path is the name.
  asset->name = path.substr(path.find_last_of('/') + 1);
  return Cache(path, type, std::move(asset));
}

Object* Resources::RegisterAsset(const std::string& path, std::unique_ptr<Object> asset) {
  Object* raw = asset.get();
  // The key is the object's own concrete type, so Load must ask for exactly that type, not a base;
  // the asset must not be null.
  std::type_index type = typeid(*raw);
  return Cache(path, type, std::move(asset));
}

void Resources::UnloadAll() { LoadedResources().assets.clear(); }

Prefab* Resources::RegisterTemplate(const std::string& path, std::function<void(GameObject&)> build,
                                    bool startsActive) {
  auto p = std::make_unique<Prefab>();
  p->name = path.substr(path.find_last_of('/') + 1);
  p->build = std::move(build);
  p->startsActive = startsActive;
  Prefab* raw = p.get();
  LoadedResources().templates[path] = std::move(p);
  return raw;
}

Prefab* Resources::LoadPrefab(const std::string& path) {
  auto& t = LoadedResources().templates;
  auto it = t.find(path);
  return it == t.end() ? nullptr : it->second.get();
}

GameObject* Instantiate(const Prefab* prefab, Transform* parent) {
  if (!prefab) {
    Debug::LogError("Instantiate: the template is missing");
    return nullptr;
  }
  GameObject* go = GameObject::Create(prefab->name, nullptr);
  go->SetActive(false);
  // Passing false keeps the local pose, so the new object follows its parent instead of holding
  // its place in the world.
  if (parent) go->transform()->SetParent(parent, false);
  if (prefab->build) prefab->build(*go);
  go->SetActive(prefab->startsActive);
  return go;
}

}  // namespace engine
