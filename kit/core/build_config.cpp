/*
 * Reads the build switches from JSON over the defaults of a new BuildConfig.
 */
#include "kit/core/build_config.h"

#include "data/asset_reader.h"

std::unique_ptr<BuildConfig> BuildConfig::FromJson(const nlohmann::json& j, const std::string& file) {
  auto c = std::make_unique<BuildConfig>();
  // The enum is read through an int seeded with its default, so an absent Language stays
  // FollowSystem; the range 0 to 3 must grow with the enum.
  int language = static_cast<int>(c->Language);
  AssetReader r(j, file);
  r.Optional("IsGMEnabled", c->IsGMEnabled)
      .Optional("AdDebug", c->AdDebug)
      .Optional("AnalyticsDebug", c->AnalyticsDebug)
      .InRange("Language", language, 0, 3, false)
      .Optional("FirstSceneName", c->FirstSceneName);
  c->Language = static_cast<DefaultLanguage>(language);
  return r.Finish(std::move(c));
}
