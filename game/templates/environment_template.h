#pragma once
// The lot's surroundings: scenery blocks, curbs, parking strips, the four roads with their
// trigger volumes and end points, and the exit barrier. Laid out for a 15 x 15 board until
// EnvironmentController::Init lays it out for the level.
namespace engine {
class GameObject;
}

namespace templates {
void BuildEnvironment(engine::GameObject& root);
// The theme's still for the shop: a small square of its ground with parking bays and a tree.
void BuildEnvironmentStill(engine::GameObject& root);
}
