#pragma once
// One emoji bubble: grows in, follows its car on screen for `countDown` seconds, shrinks
// away and is free again. Lives in scaled time, so a paused game freezes it. A bubble is
// never wider than a third of the lot as the screen shows it: on a small picture of the
// board it grows to a smaller size.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

class EmojiItem : public engine::MonoBehaviour {
 public:
  float countDown = 3.f;
  engine::Vector2 offsetVector2{0, 120};
  engine::Ref<engine::GameObject> target;
  engine::Text* emojiText = nullptr;
  engine::RectTransform* rectTransform = nullptr;
  float lifeTime = 0.f;

  static constexpr float kGrowTime = 0.4f;

  void Init(engine::GameObject* target, int spriteIndex);
  // The scale a bubble grows to on the current level's picture: 1, or less where the lot
  // shows smaller than three bubbles across.
  float BoardScale() const;
  void Update() override;

 private:
  void Follow();
  bool shrinking_ = false;
  float fullScale_ = 1.f;
};
