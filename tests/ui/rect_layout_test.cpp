#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

class RectLayoutTest : public UiTest {};

TEST_F(RectLayoutTest, AnchorsAndPivotToScreenRect) {
  // Parent: a 400x200 panel whose lower-left corner is at screen (100, 50).
  Canvas* c = MakeCanvas("Canvas");
  Image* panel = MakeImage("Panel", c->transform(), 100, 50, 400, 200);
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect screen;
  };
  const Case cases[] = {
      {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {250, 130, 100, 40}},
      {"pivot lower-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 40}, {300, 150, 100, 40}},
      {"top-right anchor, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {440, 190, 50, 50}},
      {"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 70, 380, 160}},
      {"stretch horizontally along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {100, 55, 400, 30}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto* rt = static_cast<RectTransform*>(CreateUiObject(k.what, panel->transform())->transform());
    rt->SetAnchors(k.anchorMin, k.anchorMax);
    rt->SetPivot(k.pivot);
    rt->SetSizeDelta(k.sizeDelta);
    rt->SetAnchoredPosition(k.anchoredPosition);
    ExpectRect(rt->ScreenRect(), k.screen);
  }
}

TEST_F(RectLayoutTest, OffsetsScaledCanvasAndScreenResize) {
  Canvas* c = MakeCanvas("Canvas");
  auto* scaler = c->gameObject()->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {640, 360};
  scaler->matchWidthOrHeight = 1.f;
  GameObject* go = CreateUiObject("Bar", c->transform());
  auto* bar = static_cast<RectTransform*>(go->transform());
  bar->SetAnchors({0, 1}, {1, 1});  // along the top edge
  bar->SetPivot({0.5f, 1});
  bar->SetOffsetMin({10, -50});
  bar->SetOffsetMax({-10, 0});
  Frame();
  EXPECT_FLOAT_EQ(c->scaleFactor, 2.f);  // 720 / 360
  ExpectRect(bar->ScreenRect(), {20, 620, 1240, 100});
  EXPECT_EQ(bar->offsetMin(), Vector2(10, -50));
  EXPECT_EQ(bar->offsetMax(), Vector2(-10, 0));

  // A taller phone-like screen: the canvas and everything anchored to it follow.
  Screen::width = 720;
  Screen::height = 1440;
  Frame();
  EXPECT_FLOAT_EQ(c->scaleFactor, 4.f);
  ExpectRect(bar->ScreenRect(), {40, 1240, 640, 200});
}

TEST_F(RectLayoutTest, MovingTheTransformDirectlyKeepsAnchoredPositionInStep) {
  Canvas* c = MakeCanvas("Canvas");
  Image* a = MakeImage("A", c->transform(), 0, 0, 100, 100);
  RectTransform* rt = a->rectTransform();
  rt->SetPosition({300, 200, 0});  // as a tween would
  EXPECT_EQ(rt->anchoredPosition(), Vector2(300, 200));
  ExpectRect(rt->ScreenRect(), {300, 200, 100, 100});

  // Re-parenting without keeping the world pose keeps the anchored position.
  Image* b = MakeImage("B", c->transform(), 500, 100, 200, 200);
  rt->SetParent(b->transform(), false);
  ExpectRect(rt->ScreenRect(), {800, 300, 100, 100});
}

TEST_F(RectLayoutTest, LayoutGroupsPlaceChildrenAndFreezeWhenDisabled) {
  Canvas* c = MakeCanvas("Canvas");
  Image* row = MakeImage("Row", c->transform(), 0, 0, 500, 100);
  auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->padding = {10, 10, 5, 5};
  h->spacing = 20;
  h->childAlignment = TextAnchor::MiddleCenter;
  std::vector<Image*> items;
  for (int i = 0; i < 3; ++i) items.push_back(MakeImage("Item", row->transform(), 0, 0, 100, 50));
  items[1]->gameObject()->SetActive(false);  // inactive children take no place
  Frame();
  // Two 100-wide items and one gap = 220, centred in 480 -> starting at 10 + 130.
  ExpectRect(items[0]->rectTransform()->ScreenRect(), {140, 25, 100, 50});
  ExpectRect(items[2]->rectTransform()->ScreenRect(), {260, 25, 100, 50});

  Image* grid = MakeImage("Grid", c->transform(), 0, 200, 400, 400);
  auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 80};
  g->spacing = {10, 20};
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 3;
  std::vector<Image*> tiles;
  for (int i = 0; i < 5; ++i) tiles.push_back(MakeImage("Tile", grid->transform(), 0, 0, 10, 10));
  Frame();
  // Row by row from the top-left corner of the grid (top at y = 600).
  ExpectRect(tiles[0]->rectTransform()->ScreenRect(), {0, 520, 100, 80});
  ExpectRect(tiles[2]->rectTransform()->ScreenRect(), {220, 520, 100, 80});
  ExpectRect(tiles[3]->rectTransform()->ScreenRect(), {0, 420, 100, 80});

  // Frozen: disabling the group leaves the tiles where they are even as things change.
  g->set_enabled(false);
  tiles[0]->gameObject()->SetActive(false);
  tiles[4]->rectTransform()->SetAnchoredPosition({999, 999});
  Frame();
  ExpectRect(tiles[3]->rectTransform()->ScreenRect(), {0, 420, 100, 80});
  EXPECT_EQ(tiles[4]->rectTransform()->anchoredPosition(), Vector2(999, 999));
  // Enabled again, it lays out once more without the inactive tile.
  g->set_enabled(true);
  Frame();
  ExpectRect(tiles[3]->rectTransform()->ScreenRect(), {220, 520, 100, 80});
}

}  // namespace
