#pragma once
// The game's single-instance base: the first access (or the first after the instance was
// destroyed) makes an object named after the type that survives scene loads. No lock, no
// search of the scene.
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "kit/core/type_name.h"

template <class T>
class MonoSingleton : public engine::MonoBehaviour {
 public:
  static T* Instance() {
    if (T* instance = _instance.Get()) return instance;
    engine::GameObject* go = engine::GameObject::Create(SimpleTypeName<T>());
    engine::GameObject::DontDestroyOnLoad(go);
    T* instance = go->AddComponent<T>();
    _instance = instance;
    return instance;
  }

 private:
  static inline engine::Ref<T> _instance;
};
