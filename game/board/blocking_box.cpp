/*
 * Asks physics whether a car overlaps a box; the result array holds one collider because a single
 * hit already settles the answer.
 */
#include "game/board/blocking_box.h"

#include <array>

#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "game/board/board_layers.h"

using namespace engine;

namespace {
}

bool CarInBlockingBox(const Transform* owner, const BoxCollider* box) {
  // A missing owner or box counts as no car.
  if (!owner || !box) return false;
  std::array<Collider*, 1> hit{};
  const Vector3 centre = owner->position() + box->center;
  return Physics::OverlapBoxNonAlloc(centre, box->size * 0.5f, hit, owner->rotation(), 1 << BoardLayers::kCar) > 0;
}
