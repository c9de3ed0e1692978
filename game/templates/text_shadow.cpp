#include "game/templates/text_shadow.h"

#include "engine/ui/text.h"

void TextShadow::LateUpdate() {
  if (label && shadow && shadow->text != label->text) shadow->text = label->text;
}
