/*
 * Builds the UI's draw list from small canvases and checks the exact vertices, colours and
 * commands, then looks at the sprite atlas those commands draw from. A quad is four vertices, so
 * vertex counts are written as quads times four and a quad's first vertex is at its number times
 * four. Quads follow the drawing order, and neighbours with the same texture share a command.
 */
#include "engine/ui/canvas_group.h"
#include "engine/ui/sprite_painter.h"
#include "engine/ui/ui_sprites.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

class DrawListTest : public UiTest {};

TEST_F(DrawListTest, SmallCanvasInDrawingOrderWithGroupAlpha) {
  // Created first but given the higher order, so its quad must come last in the list.
  Canvas* top = MakeCanvas("Top", 10);
  Canvas* base = MakeCanvas("Base", 0);
  MakeImage("OnTop", top->transform(), 0, 0, 10, 10)->color = Color(0, 1, 0, 1);
  Image* bg = MakeImage("Bg", base->transform(), 0, 0, 100, 100);
  bg->color = Color(1, 0, 0, 1);
  Image* panel = MakeImage("Panel", base->transform(), 0, 0, 50, 50);
  panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* icon = MakeImage("Icon", panel->transform(), 0, 0, 20, 20);
  icon->sprite = UiSprites::Get("circle");
  Image* inner = MakeImage("Inner", panel->transform(), 0, 0, 20, 20);
  inner->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;  // nested: 0.25
  // Neither a fully transparent image nor an inactive one adds a quad, which is why five are
  // expected from seven images.
  MakeImage("Invisible", base->transform(), 0, 0, 20, 20)->color = Color(1, 1, 1, 0);
  MakeImage("Off", base->transform(), 0, 0, 20, 20)->gameObject()->SetActive(false);

  UiDrawList list;
  UiSystem::BuildDrawList(list);
  ASSERT_EQ(list.vertices.size(), 5u * 4u);  // bg, panel, icon, inner, then the top canvas
  // Packed as red, green, blue, alpha from the highest byte down. The panel's alpha of 0.5 becomes
  // 0x80 and also applies to its icon; the nested group gives 0.5 * 0.5 = 0.25, so 0x40.
  const std::uint32_t expected[] = {0xff0000ffu, 0xffffff80u, 0xffffff80u, 0xffffff40u, 0x00ff00ffu};
  for (int q = 0; q < 5; ++q) EXPECT_EQ(list.vertices[q * 4].rgba, expected[q]) << "quad " << q;
  // Plain, the sprite atlas, plain again: three commands.
  ASSERT_EQ(list.commands.size(), 3u);
  EXPECT_EQ(list.commands[0].texture, nullptr);
  EXPECT_EQ(list.commands[1].texture, UiSprites::Atlas());
  // Six indices a quad: `inner` and the top canvas's image share this command although they are on
  // different canvases.
  EXPECT_EQ(list.commands[2].indexCount, 12u);
  EXPECT_EQ(list.vertices[0].position, Vector2(0, 0));
  // Vertices 0 and 2 are opposite corners of the quad, so together they give its rectangle.
  EXPECT_EQ(list.vertices[2].position, Vector2(100, 100));

  // A disabled canvas hides everything in it; the list is rebuilt, not appended to.
  base->set_enabled(false);
  UiSystem::BuildDrawList(list);
  // What remains is the one quad of the top canvas.
  EXPECT_EQ(list.vertices.size(), 4u);
}

TEST_F(DrawListTest, FilledAndSlicedImages) {
  Canvas* c = MakeCanvas("Canvas");
  Image* bar = MakeImage("Bar", c->transform(), 0, 0, 200, 20);
  bar->type = ImageType::Filled;
  bar->fillAmount = 0.25f;
  Image* panel = MakeImage("Panel", c->transform(), 0, 100, 300, 200);
  panel->sprite = UiSprites::Get("panel");
  panel->type = ImageType::Sliced;
  UiDrawList list;
  UiSystem::BuildDrawList(list);
  // The filled bar is one quad; the sliced panel is a grid of three by three.
  ASSERT_EQ(list.vertices.size(), (1u + 9u) * 4u);
  EXPECT_EQ(list.vertices[1].position, Vector2(50, 0));  // a quarter of the width
  // The corner keeps the sprite's border size.
  const Vector4& b = panel->sprite->border;
  // The 4 skips the bar's quad and the 2 picks the far corner of the panel's first slice, measured
  // from the panel's origin at (0, 100).
  EXPECT_EQ(list.vertices[4 + 2].position, Vector2(b.x, 100 + b.y));

  // An empty bar adds no quad at all, not one of zero width, so the panel's nine are left.
  bar->fillAmount = 0.f;
  UiSystem::BuildDrawList(list);
  EXPECT_EQ(list.vertices.size(), 9u * 4u);
}

TEST_F(DrawListTest, ShapesAndAddedEmojiAreThereByName) {
  for (const char* name : {"white", "circle", "panel", "pill", "shadow", "heart_eyes"}) {
    Sprite* s = UiSprites::Get(name);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(s->texture, UiSprites::Atlas());
    // Something was painted in the middle of every sprite.
    int cx = static_cast<int>(s->rect.x + s->rect.width / 2), cy = static_cast<int>(s->rect.y + s->rect.height / 2);
    // Counts the pixels with an alpha above zero in a 25 by 25 window around the centre. The 4 is
    // the bytes per pixel and the 3 the offset of the alpha byte.
    int painted = 0;
    for (int dy = -12; dy <= 12; ++dy)
      for (int dx = -12; dx <= 12; ++dx) painted += s->texture->pixels[((cy + dy) * s->texture->width + cx + dx) * 4 + 3] > 0;
    EXPECT_GT(painted, 0) << name;
  }
  EXPECT_EQ(UiSprites::EmojiCount(), 7);  // this suite's own (test_sprites.cpp)
  // Emoji are numbered from 0, so 6 is the last of the seven, and an index equal to the count
  // gives null.
  EXPECT_EQ(UiSprites::Emoji(6), UiSprites::Get("heart_eyes"));
  EXPECT_EQ(UiSprites::Emoji(UiSprites::EmojiCount()), nullptr);
  EXPECT_EQ(UiSprites::Get("no such icon"), nullptr);
  // Once the atlas is built, later drawings are refused, not half drawn.
  UiSprites::AddIcons({{"late", [](SpritePainter&) {}}});
  EXPECT_EQ(UiSprites::Get("late"), nullptr);
}

}  // namespace
