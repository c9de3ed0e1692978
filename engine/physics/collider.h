#pragma once
// Base of the colliders. A collider is in the collision world while its object is active
// and it is enabled; it follows its object's world pose (and scale) at each physics step
// and before each query.
//
// Leaving the world (object deactivated or destroyed, collider disabled or destroyed)
// ends its contacts silently: no exit message is sent, and coming back while still
// overlapping sends a fresh enter.
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/tree_generation.h"
#include "engine/physics/rigidbody.h"

class btBoxShape;
class btCollisionObject;

namespace engine {

class Collider : public Behaviour {
 public:
  ~Collider() override;

  bool isTrigger = false;

  // The rigid body on this object or its nearest ancestor that has one, or nullptr.
  // Cached until a body is created or destroyed or the collider's hierarchy changes.
  Rigidbody* attachedRigidbody() const {
    // The chain can only change with the tree's shape: while that and the bodies stand
    // still, the answer does too (physics asks for every collider on every step).
    if (bodyEpoch_ == Rigidbody::Internal_Epoch() && bodyTree_ == TreeGeneration::Current()) return bodyCache_;
    return FindAttachedRigidbody();
  }

 protected:
  Collider();
  void Internal_SetLive(bool live) override;
  // The box in the object's local space (before the object's scale).
  virtual void LocalBox(Vector3& centre, Vector3& size) const = 0;

 private:
  friend class PhysicsWorld;
  friend class PairTable;
  Rigidbody* FindAttachedRigidbody() const;
  std::unique_ptr<btCollisionObject> object_;
  std::unique_ptr<btBoxShape> shape_;
  int slot_ = -1;          // index in the world's list, -1 when outside the world
  bool inBullet_ = false;  // false while degenerate (zero scale or size)
  bool synced_ = false;
  unsigned long long syncedPose_ = 0;
  Vector3 syncedCentre_{0, 0, 0};
  Vector3 syncedSize_{0, 0, 0};
  Vector3 halfExtents_{0, 0, 0};  // world-space, as last synced
  std::uint32_t changedStep_ = 0;  // the physics step that first sees its current box or rules
  std::uint32_t pairCount_ = 0;    // pairs of the world's pair table it is in
  int syncedLayer_ = -1;           // what decided its pairs' reporting when last synced
  bool syncedTrigger_ = false;
  Rigidbody* syncedBody_ = nullptr;
  mutable unsigned bodyEpoch_ = 0;  // Rigidbody epoch bodyCache_ was found in (0: never)
  mutable unsigned long long bodyChain_ = 0;  // hash of the ancestors it was found under
  mutable Rigidbody* bodyCache_ = nullptr;
  mutable std::uint64_t bodyTree_ = 0;  // tree generation the chain was last checked in
};

}  // namespace engine
