#pragma once
// What a solid contact message carries. A Collision describes the *other* side of the
// pair, seen from the object that receives the message.
#include <span>

#include "engine/core/math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point{0, 0, 0};
  // Points out of the other collider, towards the receiver's collider.
  Vector3 normal{0, 0, 0};
  // Negative: how deep the two boxes overlap at this point.
  float separation = 0.f;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;       // the other collider
  GameObject* gameObject = nullptr;   // the other collider's object
  Transform* transform = nullptr;     // the other collider's transform
  Rigidbody* rigidbody = nullptr;     // the other collider's rigid body, if any
  // Receiver's body velocity minus the other's (zero where no body has one set).
  Vector3 relativeVelocity{0, 0, 0};
  // Empty on exit. Valid only during the message call: the physics step reuses it.
  std::span<const ContactPoint> contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

}  // namespace engine
