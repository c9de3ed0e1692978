#pragma once
// The kit's build switches (resource "OrvexAndroid/BuildConfig"). Absent fields keep the
// values below, which are those of a new asset.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/resources.h"

// The language chosen at start.
enum class DefaultLanguage : std::int32_t { FollowSystem = 0, Chinese_Simplified = 1, Chinese_Traditional = 2, English = 3 };

class BuildConfig : public engine::ScriptableObject {
 public:
  // The debug (GM) panel and its kit sections, and the plain copy and logging of save files.
  bool IsGMEnabled = true;
  bool AdDebug = true;
  bool AnalyticsDebug = true;
  DefaultLanguage Language = DefaultLanguage::FollowSystem;
  std::string FirstSceneName = "Game";

  // The development build's switch (the --gm flag, the tests). Off, IsGMEnabled counts
  // as false: the player's program shows no debug panel, writes no plain copy of the save
  // and logs no save contents, whatever the asset says.
  static inline bool developmentSwitches = false;
  bool GMEnabled() const { return IsGMEnabled && developmentSwitches; }

  static std::unique_ptr<BuildConfig> FromJson(const nlohmann::json& j, const std::string& file);
};
