/*
 * Serves each configuration asset from its own file-level slot, loading it through Resources on
 * first request. Cached chooses between a live asset, a remembered failure and a fresh load over
 * the candidate names in order. The accessors differ only in their slot and names, and Reset
 * returns the slots to untried.
 */
#include "data/config_manager.h"

#include <string>
#include <string_view>

#include "engine/core/static_resets.h"
#include "engine/platform/file_store.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

UNPARK_STATIC_RESET(ConfigManager, &ConfigManager::Reset);

using engine::Resources;

namespace {
template <class T>
struct Slot {
  engine::Ref<T> asset;
  bool failed = false;
};

// The cached asset, else the first of `paths` that loads. Asked during play: a cached
// asset is answered without building a path.
template <class T>
const T* Cached(Slot<T>& slot, std::initializer_list<std::string_view> paths) {
  // Get also answers null once the asset has been destroyed; failed is still false then, so the
  // call falls through and loads again.
  if (T* a = slot.asset.Get()) return a;
  if (slot.failed) return nullptr;
  for (std::string_view path : paths) {
    if (T* a = Resources::Load<T>(std::string(path))) {
      slot.asset = a;
      return a;
    }
  }
  // Reached only when no candidate loaded; from here on the slot answers nullptr without touching
  // files until Reset.
  slot.failed = true;
  // A rejected asset has already been reported with its fault.
  bool anyFile = false;
  for (std::string_view path : paths)
    anyFile = anyFile || engine::FileExists(Resources::Root() + "/" + Resources::FileNameOf(std::string(path)));
  if (!anyFile) engine::Debug::LogError(engine::Str("ConfigManager: resource \"", *paths.begin(), "\" is missing"));
  return nullptr;
}

Slot<GameConfig> gameConfig;
Slot<UIConfig> uiConfig;
Slot<AudioConfig> audioConfig;
Slot<AdSceneConfig> adSceneConfig;
Slot<AdKeyConfig> adKeyConfig;
}  // namespace

const GameConfig* ConfigManager::GameConfig() { return Cached(gameConfig, {"GameConfig"}); }
const UIConfig* ConfigManager::UIConfig() { return Cached(uiConfig, {"UIConfig"}); }
const AudioConfig* ConfigManager::AudioConfig() { return Cached(audioConfig, {"AudioConfig"}); }
const AdSceneConfig* ConfigManager::AdSceneConfig() {
  // Built once, on the first call, so later calls only pass a view of it. It stands first in the
  // list, so "OrvexAndroid/AdSceneConfig" wins over the bare name.
  static const std::string platform = std::string(kPlatformFolder).append("AdSceneConfig");
  return Cached(adSceneConfig, {platform, "AdSceneConfig"});
}
const AdKeyConfig* ConfigManager::AdKeyConfig() {
  static const std::string platform = std::string(kPlatformFolder).append("AdKeyConfig");
  return Cached(adKeyConfig, {platform, "AdKeyConfig"});
}

void ConfigManager::Reset() {
  gameConfig = {};
  uiConfig = {};
  audioConfig = {};
  adSceneConfig = {};
  adKeyConfig = {};
}
