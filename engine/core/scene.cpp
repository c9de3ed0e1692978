/*
 * Keeps the scene registry, the single active scene and a queue of asynchronous loads in one
 * shared state. Both kinds of load end in LoadScene, which destroys the old scene's objects,
 * installs a new Scene with a fresh handle and runs its builder. Objects belong to a scene by
 * handle alone, so a Scene holds no list of them.
 */
#include "engine/core/scene.h"

#include <map>

#include "engine/core/log.h"

namespace engine {
namespace {
struct SceneState {
  std::map<std::string, SceneManager::Builder> builders;
  std::unique_ptr<Scene> active;
  Scene dontDestroy;
  // Counts up from 1, so it meets neither the default handle 0 nor the persistent scene's -1.
  int nextHandle = 1;
  std::vector<std::shared_ptr<AsyncOperation>> pending;
  SceneState() {
    dontDestroy.name = "DontDestroyOnLoad";
    dontDestroy.handle = SceneManager::kDontDestroyOnLoadHandle;
    dontDestroy.isLoaded = true;
  }
};
SceneState& Scenes() {
  static SceneState s;
  return s;
}
}  // namespace

// Appends to `out` without clearing it.
void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const {
  for (auto& go : World::Get().Objects())
    if (go->Internal_SceneHandle() == handle && !go->transform()->parent()) out.push_back(go.get());
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) { Scenes().builders[name] = std::move(builder); }
bool SceneManager::HasScene(const std::string& name) { return Scenes().builders.count(name) != 0; }

bool SceneManager::LoadScene(const std::string& name) {
  SceneState& s = Scenes();
  auto it = s.builders.find(name);
  // An unknown name is turned down before anything is unloaded, so the active scene survives.
  if (it == s.builders.end()) {
    Debug::LogError(Str("Scene '", name, "' couldn't be loaded because it has not been registered."));
    return false;
  }
  if (s.active) World::Get().DestroyScene(s.active->handle);
  s.active = std::make_unique<Scene>();
  s.active->name = name;
  s.active->handle = s.nextHandle++;
  s.active->isLoaded = true;
  Builder b = it->second;  // the builder may register scenes itself
  b(*s.active);
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName_ = name;
  if (!HasScene(name)) {
    Debug::LogError(Str("Scene '", name, "' couldn't be loaded because it has not been registered."));
    // Already finished on return, so a caller waiting on isDone does not hang; the operation is
    // never queued.
    op->done_ = true;
    op->progress_ = 1.f;
    return op;
  }
  Scenes().pending.push_back(op);
  return op;
}

void SceneManager::Tick() {
  SceneState& s = Scenes();
  if (s.pending.empty()) return;
  // Only the front operation advances; while it is held by allowSceneActivation, those behind it
  // wait too. With a step of 0.3, three ticks reach 0.9 and the fourth loads.
  auto op = s.pending.front();
  // Loading itself is instant here; progress is spread over frames so callers see it move.
  if (op->progress_ < 0.9f) {
    op->progress_ = std::min(0.9f, op->progress_ + asyncProgressPerFrame);
    return;
  }
  if (!op->allowSceneActivation) return;
  // Removed before loading, because the builder or the callback may change the queue; the local
  // `op` keeps the operation alive.
  s.pending.erase(s.pending.begin());
  LoadScene(op->sceneName_);
  op->progress_ = 1.f;
  op->done_ = true;
  if (op->completed) op->completed(*op);
}

Scene* SceneManager::GetActiveScene() {
  SceneState& s = Scenes();
  if (!s.active) {
    s.active = std::make_unique<Scene>();
    s.active->name = "Untitled";
    s.active->handle = s.nextHandle++;
    s.active->isLoaded = true;
  }
  return s.active.get();
}

int SceneManager::ActiveSceneHandle() { return GetActiveScene()->handle; }

Scene* SceneManager::SceneByHandle(int handle) {
  SceneState& s = Scenes();
  if (handle == kDontDestroyOnLoadHandle) return &s.dontDestroy;
  if (s.active && s.active->handle == handle) return s.active.get();
  return nullptr;
}

// nextHandle is not rewound, so handles from before a reset never match a later scene. Objects in
// the World are left alone.
void SceneManager::Reset() {
  SceneState& s = Scenes();
  s.builders.clear();
  s.active.reset();
  s.pending.clear();
}

}  // namespace engine
