/*
 * Bumps one shared counter on construction and destruction; only a difference between two reads
 * means anything.
 */
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {
unsigned gEpoch = 1;
}

Rigidbody::Rigidbody() { ++gEpoch; }
Rigidbody::~Rigidbody() { ++gEpoch; }
unsigned Rigidbody::Internal_Epoch() { return gEpoch; }

}  // namespace engine
