#include "game/pool/pool.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

using namespace engine;

Pool::Pool(PoolSettings settings) : settings_(std::move(settings)) {}
Pool::~Pool() = default;

GameObject* Pool::MakeCopy(bool grown) {
  GameObject* go = engine::Instantiate(settings_.objectTemplate, settings_.objectsContainer);
  if (!go) return nullptr;
  go->SetActive(false);
  if (grown) go->name += " e";
  objects_.emplace_back(go);
  return go;
}

void Pool::Initialize() {
  if (!settings_.objectTemplate) {
    Debug::LogError(Str("[Pool manager] Pool \"", settings_.name, "\" has no object template."));
    return;
  }
  objects_.reserve(static_cast<size_t>(std::max(settings_.size, 0)));
  for (int i = 0; i < settings_.size; ++i) MakeCopy(false);
}

GameObject* Pool::GetPooledObject(bool activateObject) {
  for (auto& ref : objects_) {
    GameObject* go = ref.Get();
    if (go && !go->activeSelf() && !go->IsDestroyed()) {
      if (activateObject) go->SetActive(true);
      return go;
    }
  }
  if (!settings_.autoSizeIncrement || !settings_.objectTemplate) return nullptr;
  GameObject* go = MakeCopy(true);
  if (go && activateObject) go->SetActive(true);
  return go;
}

void Pool::Reserve(int count) {
  if (!settings_.objectTemplate || count <= Count()) return;
  objects_.reserve(static_cast<size_t>(count));
  while (Count() < count && MakeCopy(false)) {
  }
}

void Pool::ReturnToPoolEverything(bool resetParent) {
  for (auto& ref : objects_) {
    GameObject* go = ref.Get();
    if (!go) continue;
    if (resetParent) go->transform()->SetParent(settings_.objectsContainer, true);
    go->SetActive(false);
  }
}

void Pool::Clear() {
  for (auto& ref : objects_)
    if (GameObject* go = ref.Get()) GameObject::Destroy(go);
  objects_.clear();
}

namespace {
std::vector<std::unique_ptr<Pool>>& Pools() {
  static std::vector<std::unique_ptr<Pool>> pools;
  return pools;
}

// The copies live in the world, which an engine reset (shutdown, the next run in the same
// process) empties: their pools go with them, so the next run makes its pools afresh
// instead of finding each name taken and getting no pool at all.
void EnsurePoolsResetHook() {
  static bool hooked = false;
  if (hooked) return;
  Engine::AddHook(FramePhase::Reset, [] { PoolManager::DestroyAll(); });
  hooked = true;
}
}  // namespace

Pool* PoolManager::AddPool(const PoolSettings& settings) {
  EnsurePoolsResetHook();
  if (GetPoolByName(settings.name)) {
    Debug::LogError(Str("[Pool manager] Adding a new pool failed. Name \"", settings.name, "\" already exists."));
    return nullptr;
  }
  Pools().push_back(std::make_unique<Pool>(settings));
  Pool* pool = Pools().back().get();
  pool->Initialize();
  return pool;
}

Pool* PoolManager::GetPoolByName(const std::string& name) {
  for (auto& p : Pools())
    if (p->name() == name) return p.get();
  return nullptr;
}

void PoolManager::DestroyPool(Pool* pool) {
  // Only pools still registered: a pointer kept past DestroyAll (or a second destroy) must
  // not be touched.
  auto& pools = Pools();
  auto it = std::find_if(pools.begin(), pools.end(), [pool](const std::unique_ptr<Pool>& p) { return p.get() == pool; });
  if (!pool || it == pools.end()) return;
  pool->Clear();
  pools.erase(it);
}

void PoolManager::DestroyAll() {
  for (auto& p : Pools()) p->Clear();
  Pools().clear();
}
