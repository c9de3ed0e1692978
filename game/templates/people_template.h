#pragma once
// The pedestrian: one walking controller with a trigger tagged "People", and one
// appearance child per people skin (in skin order, only the first shown).
namespace engine {
class GameObject;
}

namespace templates {
constexpr int kMinPeopleAppearances = 9;
void BuildPedestrian(engine::GameObject& root);
}  // namespace templates
