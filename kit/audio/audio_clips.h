#pragma once
// Sound clips by resource path: "Audio/coin" is "<assets>/Audio/coin.wav", read on first
// use and kept for the run. A clip that cannot be read is reported once and reads as
// nullptr (the sound then plays nothing).
#include <string_view>

#include "engine/audio/audio_clip.h"

class AudioClips {
 public:
  static engine::AudioClip* Get(std::string_view path);
  // Forgets every clip (tests; a new assets root).
  static void Reset();
};
