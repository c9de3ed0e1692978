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

  // Looks up a live object by id; nullptr once it has been deleted.
  static Object* Resolve(ObjectId id);

 private:
  ObjectId id_;
};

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
