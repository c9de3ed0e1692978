/*
 * Runs a scene load as a coroutine and publishes its progress and status in static fields, through
 * which the splash gives permission to switch scenes.
 */
#include "game/ui/scenes/scenes_manager.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/static_resets.h"

UNPARK_STATIC_RESET(ScenesManager, &ScenesManager::Reset);

void ScenesManager::LoadScene(const std::string& sceneName) {
  ScenesManager* self = Instance();
  if (!self) return;
  self->StartCoroutine(self->LoadRoutine(sceneName));
}

void ScenesManager::Reset() {
  LoadingProgress = 0.f;
  SceneLoadStatus = ::SceneLoadStatus::Done;
}

// Takes the name by value, since the routine may outlive the caller's string.
engine::Routine ScenesManager::LoadRoutine(std::string sceneName) {
  operation_ = engine::SceneManager::LoadSceneAsync(sceneName);
  if (!operation_) {
    engine::Debug::LogError("ScenesManager: no scene named \"" + sceneName + "\"");
    co_return;
  }
  operation_->allowSceneActivation = false;
  LoadingProgress = 0.f;
  SceneLoadStatus = ::SceneLoadStatus::Loading;
  while (!operation_->isDone()) {
    LoadingProgress = operation_->progress();
    // At 90 % the engine has the scene and waits for permission to activate it.
    if (LoadingProgress >= 0.9f) {
      // Tested before the next line writes WaitForActivation; the other way round, the splash's
      // approval would be overwritten unseen.
      if (SceneLoadStatus == ::SceneLoadStatus::Activate) operation_->allowSceneActivation = true;
      SceneLoadStatus = ::SceneLoadStatus::WaitForActivation;
    }
    co_await engine::WaitForNextFrame();
  }
  operation_.reset();
}
