/*
 * Keeps a shadow label in step, comparing texts in LateUpdate so changes made in Update show that
 * frame; null pointers are skipped.
 */
#include "game/templates/text_shadow.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"

void TextShadow::LateUpdate() {
  if (label && shadow && shadow->text != label->text) shadow->text = label->text;
}

void TextShadow::OnEnable() {
  if (shadow) shadow->gameObject()->SetActive(true);
}

void TextShadow::OnDisable() {
  if (shadow) shadow->gameObject()->SetActive(false);
}
