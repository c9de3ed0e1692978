/*
 * Fills the two ad configuration types from JSON through one shared table that pairs each key with
 * a string member. Both FromJson functions create an object with its defaults in place, pass it to
 * ReadFields as their common base, and hand it out only when the reader reports success. Otherwise
 * the caller gets null.
 */
#include "data/ad_config.h"

#include "data/asset_reader.h"

bool AdConfigFields::ReadFields(AdConfigFields& target, const nlohmann::json& j, const std::string& file) {
  using A = AdConfigFields;
  using F = AssetReader::Field<A, std::string>;
  // The pointers name members of the base class, so one table serves both derived types. A member
  // without an entry here is not set from JSON and keeps its default.
  static constexpr F kFields[] = {{"BannerMain", &A::BannerMain},
                                  {"InterSwitchIn", &A::InterSwitchIn},
                                  {"InterLevelFinish", &A::InterLevelFinish},
                                  {"InterReset", &A::InterReset},
                                  {"RVSignMoreCoins", &A::RVSignMoreCoins},
                                  {"RVSettleMoreCoins", &A::RVSettleMoreCoins},
                                  {"RVSettleSkinUnlock", &A::RVSettleSkinUnlock},
                                  {"RVDefeatRetry", &A::RVDefeatRetry},
                                  {"RVHint", &A::RVHint},
                                  {"RVShopMoreCoins", &A::RVShopMoreCoins},
                                  {"FirstOpenMenuUI", &A::FirstOpenMenuUI},
                                  {"Guide", &A::Guide},
                                  {"Main", &A::Main},
                                  {"Setting", &A::Setting},
                                  {"Settle", &A::Settle},
                                  {"Store", &A::Store},
                                  {"Present", &A::Present},
                                  {"Defeat", &A::Defeat},
                                  {"SignIn", &A::SignIn},
                                  {"VideoEndLevelThresholdKey", &A::VideoEndLevelThresholdKey},
                                  {"VideoEndFrequencyKey", &A::VideoEndFrequencyKey}};
  AssetReader r(j, file);
  r.Fields(target, kFields, false);
  return r.Done();
}

std::unique_ptr<AdKeyConfig> AdKeyConfig::FromJson(const nlohmann::json& j, const std::string& file) {
  auto c = std::make_unique<AdKeyConfig>();
  // On failure c still owns the object, so a partly filled config is destroyed on return and does
  // not reach the caller.
  return ReadFields(*c, j, file) ? std::move(c) : nullptr;
}

std::unique_ptr<AdSceneConfig> AdSceneConfig::FromJson(const nlohmann::json& j, const std::string& file) {
  auto c = std::make_unique<AdSceneConfig>();
  return ReadFields(*c, j, file) ? std::move(c) : nullptr;
}
