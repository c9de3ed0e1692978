#pragma once
// The board obstacles, one template per kind (cone, barrel, bench, tree, hydrant, planter,
// gate, fountain, pavilion): pivot at the footprint centre on the ground, facing +Z.
namespace engine {
class GameObject;
}

namespace templates {
constexpr int kObstacleKinds = 9;
// `kind` 0..8; `width` x `length` is the kind's footprint in cells.
void BuildObstacle(engine::GameObject& root, int kind, int width, int length);
}  // namespace templates
