/*
 * Loads the game-wide tuning from JSON on top of built-in defaults. FromJson makes a GameConfig
 * with its in-class values, then an AssetReader overwrites the members that the asset names, using
 * one table for floats and one for Vector2 values, and Finish returns the result.
 */
#include "data/game_config.h"

#include "data/asset_reader.h"

std::unique_ptr<GameConfig> GameConfig::FromJson(const nlohmann::json& j, const std::string& file) {
  using G = GameConfig;
  using Number = AssetReader::Field<G, float>;
  using Pair = AssetReader::Field<G, engine::Vector2>;
  // Floats and vectors need separate tables because the member type is part of Field: a Vector2
  // member does not fit in a float row.
  static constexpr Number kNumbers[] = {{"bgmVolumePercentage", &G::bgmVolumePercentage},
                                        {"successVolumePercentage", &G::successVolumePercentage},
                                        {"failVolumePercentage", &G::failVolumePercentage},
                                        {"passVolumePercentage", &G::passVolumePercentage},
                                        {"defeatPageDelayTime", &G::defeatPageDelayTime}};
  static constexpr Pair kPairs[] = {{"carSmallImageSize", &G::carSmallImageSize},
                                    {"carSmallImagePos", &G::carSmallImagePos},
                                    {"environmentSmallImageSize", &G::environmentSmallImageSize},
                                    {"environmentSmallImagePos", &G::environmentSmallImagePos},
                                    {"peopleSmallImageSize", &G::peopleSmallImageSize},
                                    {"peopleSmallImagePos", &G::peopleSmallImagePos},
                                    {"particleSmallImageSize", &G::particleSmallImageSize},
                                    {"particleSmallImagePos", &G::particleSmallImagePos}};
  auto c = std::make_unique<G>();
  AssetReader r(j, file);
  // The int field fits neither table and is read by itself. With false, a key left out keeps its
  // default, such as 0.8 for bgmVolumePercentage.
  r.Optional("fiveStarsReview", c->fiveStarsReview).Fields(*c, kNumbers, false).Fields(*c, kPairs, false);
  return r.Finish(std::move(c));
}
