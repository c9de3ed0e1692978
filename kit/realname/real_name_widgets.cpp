/*
 * Assembles the modal screens' pieces from plain UI objects. Panels and labels are the base, and
 * buttons and entry fields are a panel with labels inside and an interactive component on top.
 * Labels let presses through, so a press on a caption reaches the face beneath it.
 */
#include "kit/realname/real_name_widgets.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "kit/native/screen_canvas.h"

using namespace engine;

namespace realname_widgets {

// Answers the shade, not the root: content parented to the result becomes a child of the full-size
// backdrop.
GameObject* ModalRoot(GameObject& root, int sortingOrder) {
  EnsureRectTransform(&root);
  AddScreenCanvas(root, sortingOrder);
  GameObject* shade = CreateUiObject("Shade", root.transform());
  RectTransformOf(shade)->Stretch();
  shade->AddComponent<Image>()->color = Color(0, 0, 0, 0.7f);
  return shade;
}

GameObject* Panel(const char* name, Transform* parent, Vector2 size, Vector2 position, const Color& color) {
  GameObject* go = CreateUiObject(name, parent);
  RectTransformOf(go)->SetSizeDelta(size);
  RectTransformOf(go)->SetAnchoredPosition(position);
  go->AddComponent<Image>()->color = color;
  return go;
}

Text* Label(const char* name, Transform* parent, const std::string& text, float fontSize, Vector2 size,
            Vector2 position, const Color& color) {
  GameObject* go = CreateUiObject(name, parent);
  RectTransformOf(go)->SetSizeDelta(size);
  RectTransformOf(go)->SetAnchoredPosition(position);
  auto* t = go->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->alignment = TextAnchor::MiddleCenter;
  t->color = color;
  // Without this the text would catch presses meant for the button or field that holds it.
  t->raycastTarget = false;
  return t;
}

Button* CaptionButton(const char* name, Transform* parent, const std::string& caption, Vector2 position,
                      const Color& face) {
  GameObject* go = Panel(name, parent, {340, 120}, position, face);
  Text* t = Label("Text", go->transform(), caption, 46.f, {340, 120}, {0, 0}, Color(1, 1, 1, 1));
  // The caption now follows the face's rectangle instead of keeping the fixed size given above.
  RectTransformOf(t->gameObject())->Stretch();
  return go->AddComponent<Button>();
}

InputField* Field(const char* name, Transform* parent, const std::string& placeholder, Vector2 position,
                  int characterLimit) {
  GameObject* go = Panel(name, parent, {760, 110}, position, Color(0.96f, 0.96f, 0.97f, 1));
  // Both texts are 720 wide in a 760 face, which leaves a margin of 20 on each side.
  Text* hint = Label("Placeholder", go->transform(), placeholder, 42.f, {720, 110}, {0, 0}, Color(0.42f, 0.42f, 0.46f, 1));
  hint->alignment = TextAnchor::MiddleLeft;
  Text* text = Label("Text", go->transform(), "", 46.f, {720, 110}, {0, 0}, Color(0.08f, 0.08f, 0.1f, 1));
  text->alignment = TextAnchor::MiddleLeft;
  // A long entry runs on along its single line instead of wrapping out of the 110-high face.
  text->horizontalOverflow = HorizontalWrapMode::Overflow;
  auto* field = go->AddComponent<InputField>();
  // The component works on the two labels made above, so they must exist before it is wired to
  // them.
  field->textComponent = text;
  field->placeholder = hint;
  field->characterLimit = characterLimit;
  return field;
}

}  // namespace realname_widgets
