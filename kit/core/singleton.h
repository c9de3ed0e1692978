#pragma once
// Base of the kit's single-instance managers: the first access finds the component in the
// loaded scenes (inactive objects too) or makes an object named after the type that
// survives scene loads. Once the instance has been destroyed, no new one is made for the
// rest of the run and the accessor answers nullptr. The accessor is locked, so a first
// access from another thread cannot make two.
//
//   class AudioManager : public Singleton<AudioManager> { ... };
//   AudioManager::Instance()->Play(...);
//
// A derived class that overrides OnDestroy calls Singleton<T>::OnDestroy().
#include <cstdint>
#include <mutex>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "kit/core/run_epoch.h"
#include "kit/core/type_name.h"

template <class T>
class Singleton : public engine::MonoBehaviour {
 public:
  static T* Instance() {
    if (ShutDownThisRun()) return nullptr;
    std::lock_guard<std::mutex> lock(m_Lock);
    T* instance = m_Instance.Get();
    if (!instance) {
      instance = engine::FindObjectOfType<T>(true);
      if (!instance) {
        engine::GameObject* go = engine::GameObject::Create(SimpleTypeName<T>());
        engine::GameObject::DontDestroyOnLoad(go);
        instance = go->AddComponent<T>();
      }
      m_Instance = instance;
    }
    return instance;
  }

  void OnDestroy() override {
    m_ShuttingDown = true;
    m_ShutdownEpoch = createdEpoch_;
  }

 protected:
  Singleton() : createdEpoch_(KitRunEpoch()) {}

 private:
  // A shutdown belongs to the run it happened in; the next engine run starts afresh.
  static bool ShutDownThisRun() {
    if (m_ShuttingDown && m_ShutdownEpoch != KitRunEpoch()) m_ShuttingDown = false;
    return m_ShuttingDown;
  }

  static inline bool m_ShuttingDown = false;
  static inline std::mutex m_Lock;
  static inline engine::Ref<T> m_Instance;
  static inline std::uint64_t m_ShutdownEpoch = 0;
  std::uint64_t createdEpoch_;
};
