#pragma once
// Base of every engine object, and checked references that read as empty once their
// target is gone. A reference is a value handle (slot index + generation), never a raw
// pointer, so it is safe to keep across frames.
#include <cstdint>
#include <string>

namespace engine {

struct ObjectId {
  std::uint32_t index = 0;  // 0 is never used: a default id is empty
  std::uint32_t generation = 0;
  bool operator==(const ObjectId&) const = default;
  explicit operator bool() const { return index != 0; }
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId GetId() const { return id_; }
  // Stable for the object's lifetime and unique among live objects.
  std::uint32_t GetInstanceID() const { return id_.index; }

  std::string name;

  // Looks up a live object by id; nullptr once it has been deleted. Inline: every checked
  // reference reads through it, many times a frame.
  static Object* Resolve(ObjectId id);

 private:
  ObjectId id_;
};

namespace detail {
// The registry's slots, kept by object.cpp (which also owns their storage): published
// here so that Resolve is a bounds check and a generation compare, with no call.
struct ObjectSlot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};
inline ObjectSlot* gObjectSlots = nullptr;
inline std::uint32_t gObjectSlotCount = 0;
}  // namespace detail

inline Object* Object::Resolve(ObjectId id) {
  if (id.index == 0 || id.index >= detail::gObjectSlotCount) return nullptr;
  const detail::ObjectSlot& s = detail::gObjectSlots[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

// A checked reference: `Get()` answers nullptr once the target has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? static_cast<const Object*>(target)->GetId() : ObjectId{}) {}

  T* Get() const { return static_cast<T*>(Object::Resolve(id_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return id_ == o.id_; }
  bool operator==(const T* p) const { return Get() == p; }
  ObjectId Id() const { return id_; }
  void Reset() { id_ = {}; }

 private:
  ObjectId id_;
};

}  // namespace engine
