#pragma once
// Whether a car stands in an object's blocking box: the box collider's box at the object's
// position, oriented by its rotation, asked against the cars' layer only.
namespace engine {
class BoxCollider;
class Transform;
}  // namespace engine

bool CarInBlockingBox(const engine::Transform* owner, const engine::BoxCollider* box);
