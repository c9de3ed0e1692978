#pragma once
// The UI's icons and emoji faces, drawn procedurally (signed-distance shapes) into one
// atlas texture the first time any is asked for. Icons are looked up by name; the emoji
// set is also the default sprite asset of texts, so "<sprite=N>" shows emoji N.
//
// Icons: white, circle, panel (rounded, 9-sliced), pill (round ends, 9-sliced), shadow
// (soft, 9-sliced), replay, bubble, coin, video, gift, settings, close,
// arrow_left, arrow_right, arrow_up, arrow_down, check, lock, star, hand, shop,
// sound_on, sound_off, music_on, music_off, vibration_on, vibration_off.
// Emoji (by index): 0 happy, 1 laughing, 2 angry, 3 sleepy, 4 neutral, 5 horn, 6 heart_eyes,
// 7 cool, 8 wink, 9 surprised, 10 tongue, 11 sweat, 12 dizzy, 13 crying, 14 furious,
// 15 scared, 16 kiss, 17 star_eyes, 18 sad, 19 sick.
#include <string_view>

#include "engine/render/texture.h"

namespace engine {

class SpriteAsset;

class UiSprites {
 public:
  // nullptr (and one logged error) for an unknown name.
  static Sprite* Get(std::string_view name);
  static Sprite* Emoji(int index);
  static int EmojiCount();
  static const SpriteAsset& EmojiAsset();
  static const SpriteAsset& Icons();
  static Texture2D* Atlas();
};

}  // namespace engine
