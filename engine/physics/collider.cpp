/*
 * Registers colliders with the collision world and finds their rigid body, searching the ancestors
 * again only when the body epoch or the hash of the transform chain has changed.
 */
#include "engine/physics/collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/game_object.h"
#include "engine/core/tree_generation.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider::Collider() = default;

// Does nothing if the collider already left the world; otherwise drops the pairs still pointing at
// it.
Collider::~Collider() { PhysicsWorld::Get().Remove(this); }

namespace {
// Identifies the chain of transforms from this one to the root: reparenting anywhere
// above the collider changes it.
unsigned long long ChainKey(const Transform* t) {
  unsigned long long h = 0x9E3779B97F4A7C15ull;
  for (; t; t = t->parent()) {
    h ^= reinterpret_cast<std::uintptr_t>(t);
    // Multiplying at each link makes the order of ancestors count.
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
  }
  return h;
}
}  // namespace

Rigidbody* Collider::FindAttachedRigidbody() const {
  const unsigned epoch = Rigidbody::Internal_Epoch();
  const std::uint64_t tree = TreeGeneration::Current();
  const unsigned long long chain = ChainKey(transform());
  if (epoch != bodyEpoch_ || chain != bodyChain_) {
    bodyCache_ = GetComponentInParent<Rigidbody>();
    bodyEpoch_ = epoch;
    bodyChain_ = chain;
  }
  // Stored even when the search was skipped: a reparent elsewhere changes the generation but not
  // this chain, and the inline check can pass again.
  bodyTree_ = tree;
  return bodyCache_;
}

void Collider::Internal_SetLive(bool live) {
  if (live)
    PhysicsWorld::Get().Add(this);
  else
    PhysicsWorld::Get().Remove(this);
}

}  // namespace engine
