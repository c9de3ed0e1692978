/*
 * Counts emoji requests by type and ignores those without a target.
 */
#include "game/ui/effects/emoji_page.h"

void EmojiPage::ShowEmoji(engine::GameObject* target, EmojiType type) {
  if (!target) return;
  shown[static_cast<int>(type)]++;
}
