#pragma once
// The ad placements: AdKeyConfig holds each ad's placement key and AdSceneConfig its
// scene name (callers pass both to the ads facade, key first). The page fields of the
// scene names double as the analytics page events. Both assets share the fields and the
// defaults, which are the field names themselves (and "end" / "end_fre" for the two
// remote-value names).
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/resources.h"

class AdConfigFields : public engine::ScriptableObject {
 public:
  std::string BannerMain = "BannerMain";
  std::string InterSwitchIn = "InterSwitchIn";
  std::string InterLevelFinish = "InterLevelFinish";
  std::string InterReset = "InterReset";
  std::string RVSignMoreCoins = "RVSignMoreCoins";
  std::string RVSettleMoreCoins = "RVSettleMoreCoins";
  std::string RVSettleSkinUnlock = "RVSettleSkinUnlock";
  std::string RVDefeatRetry = "RVDefeatRetry";
  std::string RVShopMoreCoins = "RVShopMoreCoins";
  std::string RVHint = "RVHint";
  std::string FirstOpenMenuUI = "FirstOpenMenuUI";
  std::string Guide = "Guide";
  std::string Main = "Main";
  std::string Setting = "Setting";
  std::string Settle = "Settle";
  std::string Store = "Store";
  std::string Present = "Present";
  std::string Defeat = "Defeat";
  std::string SignIn = "SignIn";
  std::string VideoEndLevelThresholdKey = "end";
  std::string VideoEndFrequencyKey = "end_fre";

 protected:
  // Every field is optional: an asset names only the values it changes.
  static bool ReadFields(AdConfigFields& target, const nlohmann::json& j, const std::string& file);
};

class AdKeyConfig : public AdConfigFields {
 public:
  static std::unique_ptr<AdKeyConfig> FromJson(const nlohmann::json& j, const std::string& file);
};

class AdSceneConfig : public AdConfigFields {
 public:
  static std::unique_ptr<AdSceneConfig> FromJson(const nlohmann::json& j, const std::string& file);
};
