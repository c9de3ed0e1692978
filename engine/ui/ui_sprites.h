#pragma once
// The UI's sprites, drawn procedurally (signed-distance shapes, engine/ui/sprite_painter.h)
// into one atlas texture the first time any is asked for. Icons are looked up by name; the
// emoji set is also the default sprite asset of texts, so "<sprite=N>" shows emoji N.
//
// The engine draws the plain shapes every UI needs: white, circle, panel (rounded,
// 9-sliced), pill (round ends, 9-sliced) and shadow (soft, 9-sliced). A program adds its
// own icons and emoji (AddIcons, AddEmoji) before the atlas is first built, in the order
// they take in it; the game's are in game/templates/ui_drawings.cpp.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

class SpriteAsset;
class SpritePainter;

struct SpriteDrawing {
  const char* name;
  std::function<void(SpritePainter&)> draw;
  Vector4 border{0, 0, 0, 0};  // 9-slice borders in pixels (left, bottom, right, top)
};

class UiSprites {
 public:
  // Added after the engine's shapes, in order; refused (logged) once the atlas is built.
  static void AddIcons(std::vector<SpriteDrawing> icons);
  static void AddEmoji(std::vector<SpriteDrawing> emoji);

  // nullptr (and one logged error) for an unknown name.
  static Sprite* Get(std::string_view name);
  static Sprite* Emoji(int index);
  static int EmojiCount();
  static const SpriteAsset& EmojiAsset();
  static const SpriteAsset& Icons();
  static Texture2D* Atlas();
};

}  // namespace engine
