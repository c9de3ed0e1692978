#pragma once
// Game-wide tuning read by the pages and the audio: resource "GameConfig". Every field
// has a default, so the asset names only what it changes.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/math.h"
#include "engine/core/resources.h"

class GameConfig : public engine::ScriptableObject {
 public:
  int fiveStarsReview = 1;  // shown level number at which the store review is asked for
  float bgmVolumePercentage = 0.8f;
  float successVolumePercentage = 0.8f;
  float failVolumePercentage = 0.8f;
  float passVolumePercentage = 0.8f;
  float defeatPageDelayTime = 1.f;  // seconds from hitting a pedestrian to the defeat page
  // Size and position of each skin kind's small picture in the shop.
  engine::Vector2 carSmallImageSize{240, 240}, carSmallImagePos{0, 0};
  engine::Vector2 environmentSmallImageSize{240, 240}, environmentSmallImagePos{0, 0};
  engine::Vector2 peopleSmallImageSize{240, 240}, peopleSmallImagePos{0, 0};
  engine::Vector2 particleSmallImageSize{240, 240}, particleSmallImagePos{0, 0};

  static std::unique_ptr<GameConfig> FromJson(const nlohmann::json& j, const std::string& file);
};
