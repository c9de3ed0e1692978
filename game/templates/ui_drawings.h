#pragma once
// The game's icons and emoji faces for the UI sprite atlas (engine/ui/ui_sprites.h), in the
// order the atlas has always had them:
// Icons: replay, bubble, coin, video, gift, settings, close, arrow_right, arrow_left,
// arrow_up, arrow_down, check, lock, star, hand, shop, sound_on, sound_off, music_on,
// music_off, vibration_on, vibration_off.
// Emoji (by index): 0 happy, 1 laughing, 2 angry, 3 sleepy, 4 neutral, 5 horn, 6 heart_eyes,
// 7 cool, 8 wink, 9 surprised, 10 tongue, 11 sweat, 12 dizzy, 13 crying, 14 furious,
// 15 scared, 16 kiss, 17 star_eyes, 18 sad, 19 sick.
// Added at static initialisation by the widgets every page is built from
// (game/templates/ui_widgets.cpp), so they are in the atlas before it is first built.
void AddGameDrawings();
