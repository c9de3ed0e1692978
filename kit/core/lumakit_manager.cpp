/*
 * Hands out the two configuration assets, loading each when first asked for.
 */
#include "kit/core/lumakit_manager.h"

#include "kit/core/resources_manager.h"

namespace {
template <class T>
T* Cached(engine::Ref<T>& cache) {
  // A failed load leaves the cache null, so the next call tries again.
  if (T* asset = cache.Get()) return asset;
  T* asset = ResourcesManager::GetAsset<T>();
  cache = asset;
  return asset;
}
}  // namespace

BuildConfig* LumakitManager::BuildConfig() { return Cached(buildConfig); }
AppConfig* LumakitManager::AppConfig() { return Cached(appConfig); }
