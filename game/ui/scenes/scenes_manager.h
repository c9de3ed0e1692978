#pragma once
// Loads the next scene in the background with its activation held back. Once the engine
// has it ready (90 %), the loader waits for the status Activate (set by the splash after
// its minimum time), then lets the scene replace the current one. A single-instance
// component that survives scene loads, so its routine outlives the splash.
#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "game/ui/scenes/scene_load_status.h"
#include "kit/core/singleton.h"

namespace engine {
class AsyncOperation;
}

class ScenesManager : public Singleton<ScenesManager> {
 public:
  static inline float LoadingProgress = 0.f;
  static inline ::SceneLoadStatus SceneLoadStatus = ::SceneLoadStatus::Done;

  static void LoadScene(const std::string& sceneName);
  static void Reset();

 private:
  engine::Routine LoadRoutine(std::string sceneName);
  std::shared_ptr<engine::AsyncOperation> operation_;
};
