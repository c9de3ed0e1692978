#pragma once
// Controls the player presses: Selectable holds the shared state (interactable, the
// colour tint of the target graphic) and Button adds the click.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Graphic;

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.f;
  float fadeDuration = 0.1f;
};

class Selectable : public MonoBehaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  enum class Transition { None = 0, ColorTint = 1 };
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  // Found on this object when not set. A checked reference: the graphic may sit on a child,
  // and children are destroyed before their parent.
  Ref<Graphic> targetGraphic;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Interactable here and not switched off by a canvas group above.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;

 protected:
  void UpdateTint(bool instant);

 private:
  bool interactable_ = true;
  bool pressed_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;
  void OnPointerClick(const PointerEventData& e) override;
  // As if clicked (when interactable).
  void Press();
};

}  // namespace engine
