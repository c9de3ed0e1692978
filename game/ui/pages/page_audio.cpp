/*
 * Forwards clips to GameAudioController and notes each non-empty request first, so the count tells
 * what was asked for, not what was heard.
 */
#include "game/ui/pages/page_audio.h"

#include "data/config_manager.h"
#include "game/ui/audio/game_audio_controller.h"

namespace page_audio {

void PlayClip(const std::string& clip, float volume, float pitch) {
  if (clip.empty()) return;
  ++clipsPlayed;
  lastClip = clip;
  GameAudioController::PlaySound(clip, volume, pitch);  // logs what it plays
}

void Reset() {
  clipsPlayed = 0;
  lastClip.clear();
}

const AudioConfig* Clips() { return ConfigManager::AudioConfig(); }

}  // namespace page_audio
