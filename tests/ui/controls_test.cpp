/*
 * Feeds simulated taps, drags, typed text and key presses to the UI controls and checks their
 * state, their callbacks and what they show. Each test puts one or more controls on images at
 * known pixel rectangles, so the pointer coordinates decide which control is hit. Listeners count
 * or record the callbacks, which also proves that nothing was reported twice. Input is followed by
 * a frame before its effect is checked, while values set directly are checked at once.
 */
#include <functional>

#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

class ControlsTest : public UiTest {};

TEST_F(ControlsTest, ButtonClicksOnlyWhileInteractable) {
  Canvas* c = MakeCanvas("Canvas");
  Image* img = MakeImage("Button", c->transform(), 0, 0, 100, 100);
  auto* button = img->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Tap({50, 50});
  EXPECT_EQ(clicks, 1);

  // Held without a release, so the button stays pressed while its tint fades. The comparison is
  // exact and would fail on a colour still part of the way there.
  Press({50, 50});
  Engine::RunFrames(10);  // past the fade
  EXPECT_EQ(img->tint(), button->colors.pressedColor);
  Release({50, 50});
  Frame();
  EXPECT_EQ(clicks, 2);

  // From here the count must stay at 2, with one obstacle at a time: the button's own flag, then a
  // group on the same object, then no listener. Each obstacle is lifted before the next is tried,
  // otherwise a tap could be stopped by the wrong one.
  button->SetInteractable(false);
  Tap({50, 50});
  button->SetInteractable(true);
  auto* group = img->gameObject()->AddComponent<CanvasGroup>();
  group->interactable = false;
  Tap({50, 50});
  EXPECT_EQ(clicks, 2);
  group->interactable = true;
  button->onClick.RemoveAllListeners();
  Tap({50, 50});
  EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, TogglesInAGroupAreExclusive) {
  Canvas* c = MakeCanvas("Canvas");
  auto* group = c->gameObject()->AddComponent<ToggleGroup>();
  Toggle* t[3];
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    t[i] = MakeImage("T" + std::to_string(i), c->transform(), i * 100.f, 0, 90, 90)->gameObject()->AddComponent<Toggle>();
    // The starting state is set silently and before the listener is added, so `changes` holds just
    // what the taps cause.
    t[i]->SetIsOnWithoutNotify(i == 0);
    t[i]->SetGroup(group);
    t[i]->onValueChanged.AddListener([&, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
  }
  // The toggles are 90 wide and start every 100 pixels, so x = 150 falls in T1 (100 to 190).
  Tap({150, 50});
  EXPECT_TRUE(t[1]->isOn());
  EXPECT_FALSE(t[0]->isOn());
  // The order matters: the toggle that was on reports its change before the tapped one does.
  EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+"}));
  Tap({150, 50});  // the last one on stays on
  EXPECT_TRUE(t[1]->isOn());
  group->allowSwitchOff = true;
  Tap({150, 50});
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ControlsTest, SliderClampsDrivesItsFillAndFollowsTheFinger) {
  Canvas* c = MakeCanvas("Canvas");
  Image* bg = MakeImage("Slider", c->transform(), 100, 0, 200, 20);
  auto* slider = bg->gameObject()->AddComponent<Slider>();
  Image* fill = MakeImage("Fill", bg->transform(), 0, 0, 0, 0);
  fill->rectTransform()->Stretch();
  slider->fillRect = fill->rectTransform();
  slider->minValue = 0;
  slider->maxValue = 10;
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  slider->SetValue(2.5f);
  // The slider sets the fill's width: 2.5 on a range of 0 to 10 is a quarter of the 200 pixel
  // track, so 50.
  EXPECT_FLOAT_EQ(fill->rectTransform()->ScreenRect().width, 50.f);
  slider->SetValue(42.f);
  EXPECT_FLOAT_EQ(slider->value(), 10.f);
  // A NaN must not stick as the value; it ends up at the minimum, here 0.
  slider->SetValue(std::nanf(""));
  EXPECT_FLOAT_EQ(slider->value(), 0.f);
  seen.clear();
  Press({150, 10});
  Frame();
  MoveTo({250, 10});
  Frame();
  Release({250, 10});
  Frame();
  // The track runs from x = 100 to 300, so a press at 150 gives (150 - 100) / 200 * 10 = 2.5 and a
  // move to 250 gives 7.5. The release at the same spot reports nothing new.
  EXPECT_EQ(seen, (std::vector<float>{2.5f, 7.5f}));
}

TEST_F(ControlsTest, InputFieldTakesTypedTextWhileFocused) {
  Canvas* c = MakeCanvas("Canvas");
  Image* box = MakeImage("Field", c->transform(), 0, 0, 300, 40);
  auto* field = box->gameObject()->AddComponent<InputField>();
  Text* label = CreateUiObject("Text", box->transform())->AddComponent<Text>();
  field->textComponent = label;
  field->characterLimit = 4;
  std::string ended;
  int changes = 0;
  field->onValueChanged.AddListener([&](const std::string&) { ++changes; });
  field->onEndEdit.AddListener([&](const std::string& s) { ended = s; });

  Input::PushText("ignored");  // not focused yet
  Frame();
  EXPECT_EQ(field->text(), "");
  Tap({10, 10});
  EXPECT_TRUE(field->isFocused());
  Input::PushText("张三ab\x01zz");  // control characters dropped, cut to four characters
  Frame();
  EXPECT_EQ(field->text(), "张三ab");
  // Down and up are sent in separate frames, and the whole keystroke must delete one character.
  Input::PushKey(KeyCode::Backspace, true);
  Frame();
  Input::PushKey(KeyCode::Backspace, false);
  Frame();
  EXPECT_EQ(field->text(), "张三a");
  EXPECT_EQ(label->text, "张三a");
  field->DeleteBackward();
  field->DeleteBackward();  // a whole character, not a byte of it
  EXPECT_EQ(field->text(), "张");
  // One change for the typed text as a whole, one for the Backspace key and one for each
  // DeleteBackward. The text pushed before the focus counts for nothing.
  EXPECT_EQ(changes, 4);

  Tap({600, 600});  // elsewhere: the edit ends
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, "张");
}

// A field being edited claims the keyboard (a phone's opens for it in the browser) and lets
// it go however the edit ends: Return, a press elsewhere, the field hidden or destroyed.
TEST_F(ControlsTest, AnEditedFieldHoldsTheKeyboardUntilItsEditEnds) {
  Canvas* c = MakeCanvas("Canvas");
  struct Case {
    const char* ending;
    std::function<void(InputField*)> end;
    // Set when `end` itself destroys the field's object, so that the loop doesn't use the dead
    // pointer again.
    bool destroys = false;
  };
  const Case cases[] = {
      {"Return", [this](InputField*) { Input::PushKey(KeyCode::Return, true); Frame(); Input::PushKey(KeyCode::Return, false); Frame(); }},
      {"a press elsewhere", [this](InputField*) { Tap({600, 600}); }},
      {"hidden", [](InputField* f) { f->gameObject()->SetActive(false); }},
      {"destroyed", [](InputField* f) { GameObject::DestroyImmediate(f->gameObject()); }, true},
  };
  // Each ending gets a new field at the same place, and the claim must be free before the tap, so
  // a claim left over from the previous case would show here.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.ending);
    Image* box = MakeImage("Field", c->transform(), 0, 0, 300, 40);
    auto* field = box->gameObject()->AddComponent<InputField>();
    Frame();
    EXPECT_FALSE(Input::TextEntryClaimed());
    Tap({10, 10});
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(Input::TextEntryClaimed());
    k.end(field);
    // Hiding and destroying run no frame in between, so the claim has to be dropped within those
    // calls and not at the next update.
    EXPECT_FALSE(Input::TextEntryClaimed());
    if (!k.destroys) GameObject::DestroyImmediate(box->gameObject());
  }
}

}  // namespace
