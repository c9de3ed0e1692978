// The page tween library's UI shortcuts.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tween_shortcuts.h"
#include "tests/anim/anim_fixture.h"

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
  EXPECT_NEAR(rect->anchoredPosition().y, -40.f, 2.f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 40.f);
  Engine::RunSeconds(0.35);
  EXPECT_FLOAT_EQ(group->alpha, 1.f);
  EXPECT_EQ(rect->anchoredPosition(), (Vector2{40, -90}));
}

TEST_F(UiTweenTest, DestroyedGroupEndsItsFade) {
  GameObject* bg = GameObject::Create("PopUpBg");
  auto* group = bg->AddComponent<CanvasGroup>();
  Tween fade = DoFade(group, 0.5f, 0.5f);
  GameObject::Destroy(bg);
  Engine::RunSeconds(0.6);
  EXPECT_FALSE(fade.IsActive());
}

}  // namespace
