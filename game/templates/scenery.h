#pragma once
// Scenery pieces: trees, buildings, sidewalks, and the tappable props (arrow sign,
// building sign, traffic light) with their animators on layer 13.
#include "engine/core/math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace templates {


void Tree(engine::Transform* parent, const engine::Vector3& at, float size);
// A block of `size` (x, height, z) standing on `at`, with rows of windows on its faces.
engine::GameObject* Building(engine::Transform* parent, const engine::Vector3& at, const engine::Vector3& size,
                             const char* material);
// A raised paving slab from (x0, z0) to (x1, z1).
void Sidewalk(engine::Transform* parent, float x0, float z0, float x1, float z1);

engine::GameObject* TrafficLightProp(engine::Transform* parent, const engine::Vector3& at, float yaw);
engine::GameObject* ArrowSignProp(engine::Transform* parent, const engine::Vector3& at, float yaw);
engine::GameObject* BuildingSignProp(engine::Transform* parent, const engine::Vector3& at, float yaw);

}  // namespace templates
