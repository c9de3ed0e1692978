/*
 * Switches a button's interactability together with two looks, taken by order from its first and
 * second child; with fewer than two children Awake assigns neither, and the null checks skip what
 * is unset.
 */
#include "game/ui/pages/button_click.h"

#include "engine/core/game_object.h"
#include "engine/ui/selectable.h"

using namespace engine;

void ButtonClick::Awake() {
  _thisBtn = GetComponent<Button>();
  const auto& kids = transform()->children();
  if (kids.size() > 1) {
    _activeState = kids[0]->gameObject();
    _forbidState = kids[1]->gameObject();
  }
}

void ButtonClick::BtnActive() {
  if (_thisBtn) _thisBtn->SetInteractable(true);
  if (_activeState) _activeState->SetActive(true);
  if (_forbidState) _forbidState->SetActive(false);
}

void ButtonClick::BtnForbid() {
  if (_thisBtn) _thisBtn->SetInteractable(false);
  if (_activeState) _activeState->SetActive(false);
  if (_forbidState) _forbidState->SetActive(true);
}
