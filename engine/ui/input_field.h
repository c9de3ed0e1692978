#pragma once
// A one-line text entry. A press selects it; while selected it takes the text typed this
// frame (engine::Input::inputString()) and Backspace, and Return or a press elsewhere ends
// the edit. The same edits are open to code and tests (AppendText, DeleteBackward).
#include <string>

#include "engine/ui/selectable.h"

namespace engine {

class Text;

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IUpdateSelectedHandler {
 public:
  Text* textComponent = nullptr;  // shows the text
  Graphic* placeholder = nullptr;  // shown while the text is empty
  int characterLimit = 0;          // in characters; 0: no limit
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(const std::string& value);
  bool isFocused() const { return focused_; }

  void ActivateInputField();
  void DeactivateInputField();
  // Typed text, cut to the character limit; answers whether anything was added.
  bool AppendText(const std::string& utf8);
  bool DeleteBackward();

  void Start() override;
  void OnPointerClick(const PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnUpdateSelected() override;
  void OnDisable() override;
  ~InputField() override;

 private:
  void Changed();
  void SetFocused(bool focused);
  void UpdateVisuals();
  std::string text_;
  bool focused_ = false;
};

}  // namespace engine
