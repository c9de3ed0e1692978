#pragma once
// Scenes are registered by name as builder functions; loading one replaces the active
// scene, keeping the objects marked to survive scene loads.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

class Scene {
 public:
  std::string name;
  int handle = 0;
  bool isLoaded = false;
  void GetRootGameObjects(std::vector<GameObject*>& out) const;
};

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  std::function<void(AsyncOperation&)> completed;

 private:
  friend class SceneManager;
  std::string sceneName_;
  float progress_ = 0.f;
  bool done_ = false;
};

class SceneManager {
 public:
  static constexpr int kDontDestroyOnLoadHandle = -1;
  using Builder = std::function<void(Scene&)>;

  static void RegisterScene(const std::string& name, Builder builder);
  static bool HasScene(const std::string& name);
  // Unloads the active scene at once and builds the named one.
  static bool LoadScene(const std::string& name);
  // Loads over a few frames (asyncProgressPerFrame each); progress holds at 0.9 until
  // allowSceneActivation is set.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // How far an asynchronous load gets per frame (tests make a slow load with a small step).
  static inline float asyncProgressPerFrame = 0.3f;
  static Scene* GetActiveScene();
  static int ActiveSceneHandle();
  static Scene* SceneByHandle(int handle);
  // Advances pending asynchronous loads; the frame loop calls it once per frame.
  static void Tick();
  // Forgets every scene and registration (tests).
  static void Reset();
};

// Finds the first component of this type among all loaded objects, inactive ones too
// unless told otherwise.
template <class T>
T* FindObjectOfType(bool includeInactive = true) {
  for (auto& go : World::Get().Objects()) {
    if (!includeInactive && !go->activeInHierarchy()) continue;
    if (go->IsDestroyed()) continue;
    if (T* t = go->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = true) {
  for (auto& go : World::Get().Objects()) {
    if (!includeInactive && !go->activeInHierarchy()) continue;
    if (go->IsDestroyed()) continue;
    go->GetComponents<T>(out);
  }
}

}  // namespace engine
