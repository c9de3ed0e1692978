#include "data/game_config.h"

#include "data/asset_reader.h"

std::unique_ptr<GameConfig> GameConfig::FromJson(const nlohmann::json& j, const std::string& file) {
  auto c = std::make_unique<GameConfig>();
  AssetReader r(j, file);
  r.Optional("fiveStarsReview", c->fiveStarsReview)
      .Optional("bgmVolumePercentage", c->bgmVolumePercentage)
      .Optional("successVolumePercentage", c->successVolumePercentage)
      .Optional("failVolumePercentage", c->failVolumePercentage)
      .Optional("passVolumePercentage", c->passVolumePercentage)
      .Optional("defeatPageDelayTime", c->defeatPageDelayTime)
      .Optional("carSmallImageSize", c->carSmallImageSize)
      .Optional("carSmallImagePos", c->carSmallImagePos)
      .Optional("environmentSmallImageSize", c->environmentSmallImageSize)
      .Optional("environmentSmallImagePos", c->environmentSmallImagePos)
      .Optional("peopleSmallImageSize", c->peopleSmallImageSize)
      .Optional("peopleSmallImagePos", c->peopleSmallImagePos)
      .Optional("particleSmallImageSize", c->particleSmallImageSize)
      .Optional("particleSmallImagePos", c->particleSmallImagePos);
  return r.Finish(std::move(c));
}
