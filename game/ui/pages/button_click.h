#pragma once
// A button with an enabled and a disabled look: its first child is shown while it takes
// clicks, its second while it is forbidden (still visible, ignoring clicks).
#include "engine/core/component.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class ButtonClick : public engine::MonoBehaviour {
 public:
  engine::Button* _thisBtn = nullptr;
  engine::GameObject* _activeState = nullptr;
  engine::GameObject* _forbidState = nullptr;

  void Awake() override;
  void BtnActive();
  void BtnForbid();
  void BtnClick() {}
};
