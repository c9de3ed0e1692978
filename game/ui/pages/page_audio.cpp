#include "game/ui/pages/page_audio.h"

#include "data/config_manager.h"
#include "engine/core/log.h"

namespace page_audio {

void PlayClip(const std::string& clip, float volume, float pitch) {
  if (clip.empty()) return;
  ++clipsPlayed;
  lastClip = clip;
  engine::Debug::Log(engine::Str("[Pages]: play ", clip, " volume ", volume, " pitch ", pitch));
}

void Reset() {
  clipsPlayed = 0;
  lastClip.clear();
}

const AudioConfig* Clips() { return ConfigManager::AudioConfig(); }

}  // namespace page_audio
