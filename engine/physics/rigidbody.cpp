/*
 * Creating or destroying any body changes the epoch that colliders watch.
 */
#include "engine/physics/rigidbody.h"

namespace engine {
Rigidbody::Rigidbody() { ++epoch_; }
Rigidbody::~Rigidbody() { ++epoch_; }

}  // namespace engine
