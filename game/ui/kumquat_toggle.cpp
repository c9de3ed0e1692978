/*
 * Keeps the switch's value, listeners and sprite together.
 */
#include "game/ui/kumquat_toggle.h"

#include "engine/ui/graphic.h"

void KumquatToggle::SetValue(bool v) {
  value = v;
  // Listeners run before the sprite changes, even when v equals the old value.
  if (!clickOnly) onValueChange.Invoke(value);
  ShowSprite();
}

void KumquatToggle::OnPointerClick(const engine::PointerEventData&) {
  if (!interactable) return;
  SetValue(!value);
  if (clickOnly) onValueChange.Invoke(value);
}

void KumquatToggle::ShowSprite() {
  if (image) image->sprite = value ? trueSprite : falseSprite;
}
