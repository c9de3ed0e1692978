/*
 * Tracks whether a control is pressed and interactable, and tints its target graphic to match.
 * Pointer and enable events change the state and then call UpdateTint, which picks the colour
 * afresh each time. Button adds a click that Press passes on to the onClick listeners.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { UpdateTint(true); }

// Dropping the press here keeps the control from coming back pressed when it is enabled again.
void Selectable::OnDisable() {
  pressed_ = false;
  UpdateTint(true);
}

void Selectable::SetInteractable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  if (!value) pressed_ = false;
  UpdateTint(false);
}

bool Selectable::IsInteractable() const { return interactable_ && GroupStateOf(gameObject()).interactable; }

void Selectable::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  UpdateTint(false);
}

// Releases even when the control has stopped being interactable since the press.
void Selectable::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  UpdateTint(false);
}

void Selectable::UpdateTint(bool instant) {
  Graphic* graphic = targetGraphic.Get();
  if (transition != Transition::ColorTint || !graphic) return;
  // Disabled wins over pressed, and pressed over normal.
  Color c = !IsInteractable() ? colors.disabledColor : (pressed_ ? colors.pressedColor : colors.normalColor);
  c = {c.r * colors.colorMultiplier, c.g * colors.colorMultiplier, c.b * colors.colorMultiplier,
       c.a * colors.colorMultiplier};
  graphic->CrossFadeColor(c, instant ? 0.f : colors.fadeDuration, true);
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine
