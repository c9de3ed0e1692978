#include "kit/audio/audio_clips.h"

#include <memory>
#include <unordered_map>

#include "engine/core/resources.h"

namespace {
// Keyed by the full file name, so a changed assets root reads its own files.
std::unordered_map<std::string, std::unique_ptr<engine::AudioClip>>& Clips() {
  static std::unordered_map<std::string, std::unique_ptr<engine::AudioClip>> clips;
  return clips;
}
}  // namespace

engine::AudioClip* AudioClips::Get(const std::string& path) {
  if (path.empty()) return nullptr;
  const std::string file = engine::Resources::Root() + "/" + path + ".wav";
  auto& clips = Clips();
  auto it = clips.find(file);
  if (it == clips.end()) {
    std::unique_ptr<engine::AudioClip> clip = engine::AudioClip::LoadWav(file);  // logs why it failed
    if (clip) clip->name = path.substr(path.find_last_of('/') + 1);
    it = clips.emplace(file, std::move(clip)).first;
  }
  return it->second.get();
}

void AudioClips::Reset() { Clips().clear(); }
