#pragma once
// One emoji bubble: grows in, follows its car on screen for `countDown` seconds, shrinks
// away and is free again. Lives in scaled time, so a paused game freezes it.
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
  void Update() override;

 private:
  void Follow();
  bool shrinking_ = false;
};
