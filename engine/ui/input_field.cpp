/*
 * Keeps the text of a one-line field, edits it from the keyboard while focused and keeps the
 * visible text and placeholder in step. Edits that alter the text end in Changed, which updates
 * the visuals before listeners hear of it. Focus follows the event system's selection, and
 * OnUpdateSelected applies each frame's keys.
 */
#include "engine/ui/input_field.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace engine {

void InputField::Start() { UpdateVisuals(); }

void InputField::SetText(const std::string& value) {
  std::string cut;
  size_t count = 0;
  for (size_t i = 0; i < value.size();) {
    if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
    std::uint32_t cp = DecodeUtf8(value, i);
    // Skipped before counting, so with a limit of 3 "a\nbcd" becomes "abc".
    if (cp == '\n' || cp == '\r') continue;  // one line
    AppendUtf8(cut, cp);
    ++count;
  }
  // Setting the same text raises no event, so a listener may write the value back without looping.
  if (cut == text_) return;
  text_ = std::move(cut);
  Changed();
}

bool InputField::AppendText(const std::string& utf8) {
  size_t count = Utf8Length(text_);
  bool added = false;
  for (size_t i = 0; i < utf8.size();) {
    std::uint32_t cp = DecodeUtf8(utf8, i);
    if (cp < 0x20 || cp == 0x7F) continue;  // control characters are keys, not text
    if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
    AppendUtf8(text_, cp);
    ++count;
    added = true;
  }
  if (added) Changed();
  return added;
}

bool InputField::DeleteBackward() {
  if (text_.empty()) return false;
  PopUtf8(text_);
  Changed();
  return true;
}

void InputField::Changed() {
  UpdateVisuals();
  onValueChanged.Invoke(text_);
}

void InputField::UpdateVisuals() {
  if (textComponent) textComponent->text = text_;
  if (placeholder) placeholder->set_enabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  if (EventSystem::currentSelectedGameObject() != gameObject()) {
    EventSystem::SetSelectedGameObject(gameObject());  // calls OnSelect
  } else {
    // Selecting the already selected object does nothing, so focus has to be set directly.
    SetFocused(true);
  }
}

void InputField::DeactivateInputField() {
  // Ends an edit once: after Return, clearing the selection calls OnDeselect, which stops here.
  if (!focused_) return;
  SetFocused(false);
  onEndEdit.Invoke(text_);
}

void InputField::SetFocused(bool focused) {
  focused_ = focused;
  Input::ClaimTextEntry(this, focused);
}

// A field hidden while edited stops taking text and lets the keyboard go.
void InputField::OnDisable() {
  Selectable::OnDisable();
  // Goes past DeactivateInputField, so onEndEdit is not raised.
  SetFocused(false);
}

InputField::~InputField() { Input::ClaimTextEntry(this, false); }

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnSelect() {
  if (IsInteractable()) SetFocused(true);
}

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnUpdateSelected() {
  if (!focused_) return;
  if (!IsInteractable()) {
    DeactivateInputField();
    return;
  }
  // Backspace acts before this frame's typing, and Return comes last so that onEndEdit includes
  // that typing.
  if (Input::GetKeyDown(KeyCode::Backspace)) DeleteBackward();
  if (!Input::inputString().empty()) AppendText(Input::inputString());
  if (Input::GetKeyDown(KeyCode::Return)) {
    DeactivateInputField();
    // An onEndEdit listener may have moved the selection already; leave its choice alone.
    if (EventSystem::currentSelectedGameObject() == gameObject()) EventSystem::SetSelectedGameObject(nullptr);
  }
}

}  // namespace engine
