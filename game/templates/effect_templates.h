#pragma once
// Small effect templates: the exhaust trail of a leaving car and the tutorial's guide
// arrow (a flat sprite drawn in code).
#include <string>

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace templates {
// A car's trail from the block `block` of Templates/Effects.json ("exhaust", or
// "trails.<name>" for the shop's other trails).
void BuildExhaust(engine::GameObject& root, const std::string& block = "exhaust");
void BuildTutorialArrow(engine::GameObject& root);
// The arrow sprite (made once): points down its texture, which the spawner's pose turns
// into the car's forward direction.
engine::Sprite* ArrowSprite();
}  // namespace templates
