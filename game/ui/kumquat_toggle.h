#pragma once
// The template's two-sprite switch: `Value` shows `trueSprite` or `falseSprite` on its
// image; a click flips it while `interactable`. `onValueChange` hears every change set in
// code, or with `clickOnly` only the changes a click makes.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/event_system.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

// An event carrying the switch's new value.
class KumquatToggleEvent {
 public:
  void AddListener(std::function<void(bool)> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  void Invoke(bool value) const {
    for (const auto& l : listeners_) l(value);
  }

 private:
  std::vector<std::function<void(bool)>> listeners_;
};

class KumquatToggle : public engine::MonoBehaviour, public engine::IPointerClickHandler {
 public:
  bool value = true;
  bool interactable = true;
  engine::Sprite* trueSprite = nullptr;
  engine::Sprite* falseSprite = nullptr;
  bool clickOnly = false;
  KumquatToggleEvent onValueChange;
  engine::Image* image = nullptr;

  bool Value() const { return value; }
  void SetValue(bool v);
  bool Interactable() const { return interactable; }
  void SetInteractable(bool v) { interactable = v; }

  void OnPointerClick(const engine::PointerEventData& e) override;

 private:
  void ShowSprite();
};
