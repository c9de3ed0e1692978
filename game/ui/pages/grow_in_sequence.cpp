/*
 * Passes the button on unchecked, so callers test it first, and they must Kill the tween they
 * keep.
 */
#include "game/ui/pages/grow_in_sequence.h"

#include "engine/anim/tween_shortcuts.h"

engine::Tween GrowInSequence(engine::Transform* button) {
  engine::Tween sequence = engine::PageTween::NewSequence();
  sequence.AppendInterval(1.f).Append(engine::DoScale(button, 1.f, 0.5f)).SetUpdate(true).SetAutoKill(false).Pause();
  return sequence;
}
