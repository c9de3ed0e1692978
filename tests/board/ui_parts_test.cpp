// The template's two-sprite switch and the card fitting of the pages.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "game/ui/fit_to_area.h"
#include "game/ui/kumquat_toggle.h"
#include "kit_core/kit_fixture.h"

using namespace engine;

namespace {
// Checks two small UI pieces against tables whose rows pair inputs with expected results. The
// toggle test builds a fresh object per row, sets the value, clicks, and compares the events heard
// and the sprite shown. The card test calls a static function with plain sizes and needs no scene
// objects.
class UiPartsTest : public KitTest {};

TEST_F(UiPartsTest, AKumquatToggleShowsItsValuesSpriteAndReportsChangesByItsMode) {
  Sprite on, off;
  struct Case {
    bool clickOnly, interactable;
    std::vector<bool> heardOnSet, heardOnClick;  // events after Value = false, then a click
    bool afterClick;
  };
  // Row one hears false from the set, then true from the click that flips it back. With clickOnly
  // the set is silent but still changes the sprite. A toggle that isn't interactable ignores the
  // click, so it stays false, yet setting it from code is still heard.
  for (const Case& c : {Case{false, true, {false}, {true}, true}, Case{true, true, {}, {true}, true},
                        Case{false, false, {false}, {}, false}}) {
    SCOPED_TRACE(testing::Message() << "clickOnly " << c.clickOnly << ", interactable " << c.interactable);
    GameObject* go = GameObject::Create("Toggle");
    auto* toggle = go->AddComponent<KumquatToggle>();
    toggle->image = go->AddComponent<Image>();
    toggle->trueSprite = &on;
    toggle->falseSprite = &off;
    toggle->clickOnly = c.clickOnly;
    toggle->SetInteractable(c.interactable);
    std::vector<bool> heard;
    toggle->onValueChange.AddListener([&](bool v) { heard.push_back(v); });
    toggle->SetValue(false);
    EXPECT_EQ(heard, c.heardOnSet);
    EXPECT_EQ(toggle->image->sprite, &off);
    heard.clear();
    toggle->OnPointerClick(PointerEventData{});
    EXPECT_EQ(heard, c.heardOnClick);
    EXPECT_EQ(toggle->Value(), c.afterClick);
    EXPECT_EQ(toggle->image->sprite, c.afterClick ? &on : &off);
    GameObject::DestroyImmediate(go);
  }
}

TEST_F(UiPartsTest, ACardShrinksToFitItsAreaAndNeverGrows) {
  struct Case {
    Vector2 size, padding, area;
    float scale;
  };
  // Padding counts on both sides: 760 + 2 * 62 = 884, so a height of 674 gives 674/884. In the
  // first row 1080/884 is above 1 and is capped. A zero-sized card gets 1.
  for (const Case& c : {Case{{860, 760}, {12, 62}, {1080, 1724}, 1.f}, Case{{860, 760}, {12, 62}, {1920, 674}, 674.f / 884.f},
                        Case{{1000, 100}, {0, 0}, {500, 1000}, 0.5f}, Case{{0, 0}, {0, 0}, {10, 10}, 1.f}}) {
    EXPECT_FLOAT_EQ(FitToArea::ScaleFor(c.size, c.padding, c.area), c.scale) << c.area.x << "x" << c.area.y;
  }
}
}  // namespace
