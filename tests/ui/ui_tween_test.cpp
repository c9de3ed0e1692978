// The page tween library's UI shortcuts, and the UI properties animator clips drive.
#include <gtest/gtest.h>

#include "engine/anim/animation_bindings.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tween_shortcuts.h"
#include "tests/anim/anim_fixture.h"
#include "ui/ui_fixture.h"

using namespace engine;

namespace {

using UiTweenTest = AnimTest;

TEST_F(UiTweenTest, FadeAndAnchorShortcutsDriveTheirComponents) {
  GameObject* page = GameObject::Create("Page");
  auto* rect = page->AddComponent<RectTransform>();
  rect->SetAnchoredPosition({40, 10});
  auto* group = page->AddComponent<CanvasGroup>();
  group->alpha = 0.f;
  DoFade(group, 1.f, 0.5f).SetUpdate(true);
  DoAnchorPosY(rect, -90.f, 0.5f).SetEase(TweenEase::Linear);
  Engine::RunSeconds(0.25);
  // Halfway through a linear move from 10 to -90 is -40; the tolerance allows for time advancing
  // in whole frames.
  EXPECT_NEAR(rect->anchoredPosition().y, -40.f, 2.f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 40.f);
  // Together the two runs cover 0.6 s, past the 0.5 s both tweens last, so the end values must be
  // reached exactly. X must still be the 40 it started with, since only Y is driven.
  Engine::RunSeconds(0.35);
  EXPECT_FLOAT_EQ(group->alpha, 1.f);
  EXPECT_EQ(rect->anchoredPosition(), (Vector2{40, -90}));
}

TEST_F(UiTweenTest, DestroyedGroupEndsItsFade) {
  GameObject* bg = GameObject::Create("PopUpBg");
  auto* group = bg->AddComponent<CanvasGroup>();
  Tween fade = DoFade(group, 0.5f, 0.5f);
  GameObject::Destroy(bg);
  // A fade still running in these frames would write alpha to a destroyed group.
  Engine::RunSeconds(0.6);
  EXPECT_FALSE(fade.IsActive());
}

// Page clips fade through these names; without them a page's fade warns and never runs.
TEST_F(UiTest, InstalledUiDrivesItsAnimatedPropertiesByName) {
  // One object carries both a CanvasGroup and an Image, so each binding has to pick out its own
  // component.
  engine::Canvas* canvas = MakeCanvas("Root");
  engine::Image* image = MakeImage("Panel", canvas->transform(), 0, 0, 10, 10);
  auto* group = image->gameObject()->AddComponent<CanvasGroup>();
  // `read` goes straight to the field, so a set and get that agree with each other but miss the
  // real property still fail.
  struct Case {
    const char* property;
    float (*read)(CanvasGroup*, engine::Image*);
  };
  for (const Case& c : {Case{"CanvasGroup.alpha", [](CanvasGroup* g, engine::Image*) { return g->alpha; }},
                        Case{"Graphic.color.a", [](CanvasGroup*, engine::Image* i) { return i->color.a; }}}) {
    SCOPED_TRACE(c.property);
    const PropertyBinding* binding = AnimationBindings::Find(c.property);
    ASSERT_NE(binding, nullptr);
    // The binding finds its target from the game object once; set and get then work on that
    // target.
    Object* target = binding->find(*image->gameObject());
    ASSERT_NE(target, nullptr);
    binding->set(*target, 0.25f);
    EXPECT_FLOAT_EQ(c.read(group, image), 0.25f);
    EXPECT_FLOAT_EQ(binding->get(*target), 0.25f);
  }
}

}  // namespace
