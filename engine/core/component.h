#pragma once
// Components live on a GameObject. MonoBehaviour is the base of game scripts: lifecycle
// hooks, timed routines, physics messages and named messages.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class Behaviour;
class GameObject;
class MonoBehaviour;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
 public:
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  // This component as a behaviour or a script, or nullptr: read off what its class set
  // when made, so the loops over every component of an object cast nothing.
  Behaviour* AsBehaviour();
  MonoBehaviour* AsMonoBehaviour();

  // Classes looked up on every gather of the UI carry a bit each (`kTypeBit`, set by their
  // constructor, with `TypeBitOwner` naming the class): GetComponent of such a class
  // tests the bit instead of casting, and of a class below one casts only what has it.
  enum TypeBit : std::uint32_t {
    kCanvasBit = 1u << 0,
    kCanvasGroupBit = 1u << 1,
    kCanvasScalerBit = 1u << 2,
    kGraphicBit = 1u << 3,
  };
  bool HasTypeBit(std::uint32_t bit) const { return (typeBits_ & bit) != 0; }

 protected:
  Component() = default;
  enum class ComponentKind : unsigned char { Plain, Behaviour, Script };
  ComponentKind kind_ = ComponentKind::Plain;
  std::uint32_t typeBits_ = 0;

 private:
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
};

class Behaviour : public Component {
 public:
  Behaviour() { kind_ = ComponentKind::Behaviour; }
  bool enabled() const { return enabled_; }
  void set_enabled(bool value);
  bool isActiveAndEnabled() const;

 protected:
  // Called when the behaviour becomes active and enabled, or stops being so.
  virtual void Internal_SetLive(bool live) { (void)live; }

 private:
  friend class GameObject;
  bool enabled_ = true;
};

// Which per-tick hooks a script class overrides; found at compile time in AddComponent.
struct TickMask {
  bool update = false, fixedUpdate = false, lateUpdate = false, gui = false;
};

class MonoBehaviour : public Behaviour {
 public:
  MonoBehaviour() { kind_ = ComponentKind::Script; }
  ~MonoBehaviour() override;

  // Lifecycle, in this order: Awake, OnEnable, Start (before the first Update),
  // FixedUpdate / Update / LateUpdate, OnDisable, OnDestroy.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool focus) { (void)focus; }
  virtual void OnApplicationPause(bool pause) { (void)pause; }
  virtual void OnApplicationQuit() {}
  // Immediate-mode GUI pass, once per rendered frame.
  virtual void OnGUI() {}

  // Physics messages: solid contacts and trigger volumes.
  virtual void OnCollisionEnter(const Collision& c) { (void)c; }
  virtual void OnCollisionExit(const Collision& c) { (void)c; }
  virtual void OnTriggerEnter(Collider* other) { (void)other; }
  virtual void OnTriggerExit(Collider* other) { (void)other; }

  // Routines live on this behaviour's object; they stop when it is deactivated or destroyed.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(Coroutine handle);
  void StopAllCoroutines();

  // Names this behaviour answers through GameObject::SendMessage.
  void RegisterMessage(const std::string& method, std::function<void(const std::string&)> handler);
  bool HandleMessage(const std::string& method, const std::string& argument);

  const TickMask& Ticks() const { return ticks_; }
  bool Started() const { return started_; }

 protected:
  void Internal_SetLive(bool live) override;

 private:
  friend class GameObject;
  friend class World;
  TickMask ticks_;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;
  int listSlot_[5] = {-1, -1, -1, -1, -1};  // positions in the world's active lists
  std::vector<std::pair<std::string, std::function<void(const std::string&)>>> messages_;
};

inline Behaviour* Component::AsBehaviour() {
  return kind_ == ComponentKind::Plain ? nullptr : static_cast<Behaviour*>(this);
}
inline MonoBehaviour* Component::AsMonoBehaviour() {
  return kind_ == ComponentKind::Script ? static_cast<MonoBehaviour*>(this) : nullptr;
}

template <class T>
TickMask TickMaskOf() {
  TickMask m;
  if constexpr (std::is_base_of_v<MonoBehaviour, T>) {
    m.update = !std::is_same_v<decltype(&T::Update), void (MonoBehaviour::*)()>;
    m.fixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (MonoBehaviour::*)()>;
    m.lateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (MonoBehaviour::*)()>;
    m.gui = !std::is_same_v<decltype(&T::OnGUI), void (MonoBehaviour::*)()>;
  }
  return m;
}

}  // namespace engine
