#include "kit/audio/audio_clips.h"

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "engine/core/resources.h"

namespace {
// Looked up by a view of the path: a sound played during play builds no key.
struct PathHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
};
using ClipMap = std::unordered_map<std::string, std::unique_ptr<engine::AudioClip>, PathHash, std::equal_to<>>;

// By assets root, then path: a changed root reads its own files, and the clips read from
// the old one stay valid for the sources still playing them.
std::unordered_map<std::string, ClipMap>& Roots() {
  static std::unordered_map<std::string, ClipMap> roots;
  return roots;
}
}  // namespace

engine::AudioClip* AudioClips::Get(std::string_view path) {
  if (path.empty()) return nullptr;
  const std::string& root = engine::Resources::Root();
  auto byRoot = Roots().find(root);
  if (byRoot == Roots().end()) byRoot = Roots().emplace(root, ClipMap()).first;
  ClipMap& clips = byRoot->second;
  auto it = clips.find(path);
  if (it == clips.end()) {
    const std::string file = root + "/" + std::string(path) + ".wav";
    std::unique_ptr<engine::AudioClip> clip = engine::AudioClip::LoadWav(file);  // logs why it failed
    if (clip) clip->name = std::string(path.substr(path.find_last_of('/') + 1));
    it = clips.emplace(std::string(path), std::move(clip)).first;
  }
  return it->second.get();
}

void AudioClips::Reset() { Roots().clear(); }
