/*
 * Names the board's layers and turns off collision pairs.
 */
#include "game/board/board_layers.h"

#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"

void BoardLayers::SetUp() {
  using engine::Physics;
  engine::LayerMask::SetLayerName(kCar, "Car");
  engine::LayerMask::SetLayerName(kObstacle, "Obstacle");
  engine::LayerMask::SetLayerName(kProp, "Prop");
  // The range covers all 32 layers, kProp included, so props ignore each other too.
  for (int l = 0; l < 32; ++l) Physics::IgnoreLayerCollision(kProp, l, true);
  Physics::IgnoreLayerCollision(kObstacle, kObstacle, true);
}
