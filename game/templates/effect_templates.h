#pragma once
// Small effect templates: the exhaust trail of a leaving car and the tutorial's guide
// arrow (a flat sprite drawn in code).
namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace templates {
void BuildExhaust(engine::GameObject& root);
void BuildTutorialArrow(engine::GameObject& root);
// The arrow sprite (made once): points down its texture, which the spawner's pose turns
// into the car's forward direction.
engine::Sprite* ArrowSprite();
}  // namespace templates
