#include "engine/physics/collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() { PhysicsWorld::Get().Remove(this); }

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

void Collider::Internal_SetLive(bool live) {
  if (live)
    PhysicsWorld::Get().Add(this);
  else
    PhysicsWorld::Get().Remove(this);
}

}  // namespace engine
