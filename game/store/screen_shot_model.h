#pragma once
// The list of models the preview renderer pictures, one PNG each: template paths, in the
// order they are drawn.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/resources.h"

class ScreenShotModel : public engine::ScriptableObject {
 public:
  std::vector<std::string> modelScreenShot;

  int modelCount() const { return static_cast<int>(modelScreenShot.size()); }
  const engine::Prefab* Model(int index) const;

  // Every entry must be a path inside the assets folder; a bad one fails the asset (logged).
  static std::unique_ptr<ScreenShotModel> FromJson(const nlohmann::json& j, const std::string& file);
};
