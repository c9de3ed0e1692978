// The engine's UI tests draw with a small emoji set of their own: the game's faces are the
// game's (game/templates/ui_drawings.cpp). Added before any test builds the atlas.
#include "engine/ui/sprite_painter.h"
#include "engine/ui/ui_sprites.h"

namespace {
using namespace engine;

SpriteDrawing Dot(const char* name, Color color) {
  return {name, [color](SpritePainter& p) { p.Fill([](Vector2 q) { return sdf::Circle(q, {0, 0}, 0.8f); }, color); }};
}

const bool kTestEmojiAdded = [] {
  UiSprites::AddEmoji({Dot("happy", {1, 0.8f, 0.2f}), Dot("laughing", {1, 0.6f, 0.2f}), Dot("angry", {1, 0.2f, 0.2f}),
                       Dot("sleepy", {0.6f, 0.6f, 1}), Dot("neutral", {0.8f, 0.8f, 0.8f}), Dot("horn", {0.2f, 0.6f, 1}),
                       Dot("heart_eyes", {1, 0.4f, 0.6f})});
  return true;
}();
}  // namespace
