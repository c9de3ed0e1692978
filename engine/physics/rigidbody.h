#pragma once
// Marks an object (and the colliders on it and below it) as a body that reports contacts
// and trigger entries. There is no dynamics: bodies move only by setting their transforms,
// and the velocities are plain values the game may read, set or zero.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  bool isKinematic = false;
  bool useGravity = true;  // kept for authored data; nothing falls
  Vector3 velocity{0, 0, 0};
  Vector3 angularVelocity{0, 0, 0};

  // Changes whenever a body is created or destroyed anywhere, so colliders know when to
  // look for theirs again.
  static unsigned Internal_Epoch() { return epoch_; }

 private:
  static inline unsigned epoch_ = 1;
};

}  // namespace engine
