#pragma once
// The game's sounds and vibration lengths: resource "AudioConfig". Clips are resource
// paths, resolved by the audio facade.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/resources.h"

class AudioConfig : public engine::ScriptableObject {
 public:
  std::string buttonSound, finishAudioClip, obstacleHitAudioClip, drivingAwayAudioClip, finalCoinCollectClip,
      bounceSpawnAudioClip, bounceHideAudioClip, hornShort, hornLong, success, percentage, coin, blood, fail,
      storeEnter, storeOut, skin, skinButton, randomResult;
  std::vector<std::string> musicAudioClips;
  int shortVibration = 0;
  int longVibration = 0;

  // A uniformly chosen music clip (through engine::Random); nullptr when there is none.
  const std::string* GetRandomMusic() const;

  static std::unique_ptr<AudioConfig> FromJson(const nlohmann::json& j, const std::string& file);
};
