#pragma once
// A scene object: a name, tag and layer, an active flag, its Transform and components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  // Creates an object in the active scene (or under `parent`, in its scene).
  static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  std::string tag = "Untagged";
  int layer = 0;  // 0..31

  Transform* transform() const { return transform_; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);
  bool CompareTag(const std::string& t) const { return tag == t; }
  Scene* scene() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T> T* GetComponent() const;
  template <class T> void GetComponents(std::vector<T*>& out) const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the named message on every behaviour of this object that answers it.
  // Answers false (and logs nothing) when none does.
  bool SendMessage(const std::string& method, const std::string& argument = "");

  // Deferred to the end of the frame (or after `delay` seconds of scaled time).
  static void Destroy(Object* target, float delay = 0.f);
  static void DestroyImmediate(Object* target);
  static void DontDestroyOnLoad(GameObject* target);
  bool IsDestroyed() const { return destroyed_; }

  // First active object with this name in any loaded scene.
  static GameObject* Find(const std::string& name);

  // Internal: called by Transform when the parent changes.
  void Internal_ParentChanged();
  int Internal_SceneHandle() const { return sceneHandle_; }
  void Internal_SetSceneHandle(int handle);

 private:
  explicit GameObject(const std::string& name);
  friend class World;
  Component* AttachComponent(std::unique_ptr<Component> c, TickMask ticks, bool isMono);
  Transform* ReplaceTransform(std::unique_ptr<Transform> t);
  void RefreshActive(bool parentActive);
  void DestroyNow();

  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  int sceneHandle_ = 0;
};

// ---- templates ----

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  if constexpr (std::is_base_of_v<Transform, T>) {
    return static_cast<T*>(ReplaceTransform(std::make_unique<T>(std::forward<Args>(args)...)));
  } else {
    return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...), TickMaskOf<T>(),
                                           std::is_base_of_v<MonoBehaviour, T>));
  }
}

// A class with a type bit of its own, and a class below one (which inherits the bit).
template <class T>
concept OwnsTypeBit = requires { typename T::TypeBitOwner; } && std::is_same_v<typename T::TypeBitOwner, T>;
template <class T>
concept InheritsTypeBit = requires { typename T::TypeBitOwner; } && !OwnsTypeBit<T>;

// The component as a T, or nullptr. A class with a type bit tests it; a script class, or a
// behaviour class that is not a script, skips without a cast every component not of its kind.
template <class T>
T* ComponentAs(Component* c) {
  if constexpr (OwnsTypeBit<T>) {
    return c->HasTypeBit(T::kTypeBit) ? static_cast<T*>(c) : nullptr;
  } else if constexpr (InheritsTypeBit<T>) {
    if (!c->HasTypeBit(T::TypeBitOwner::kTypeBit)) return nullptr;
  } else if constexpr (std::is_base_of_v<MonoBehaviour, T>) {
    if (!c->AsMonoBehaviour()) return nullptr;
  } else if constexpr (std::is_same_v<Behaviour, T>) {
    return c->AsBehaviour();
  } else if constexpr (std::is_base_of_v<Behaviour, T>) {
    if (!c->AsBehaviour() || c->AsMonoBehaviour()) return nullptr;
  }
  return dynamic_cast<T*>(c);
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (auto* t = ComponentAs<T>(c.get())) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  for (auto& c : components_)
    if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* c : transform_->children())
    if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  GetComponents<T>(out);
  for (Transform* c : transform_->children()) c->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = transform_; t; t = t->parent())
    if (T* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const {
  return gameObject_->GetComponentInChildren<T>(inc);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

}  // namespace engine
