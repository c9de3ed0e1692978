#pragma once
// What the player owns and has selected in the shop, saved as "StoreData.dat".
#include <nlohmann/json_fwd.hpp>
#include <vector>

struct StoreSaveData {
  std::vector<int> unlockedProductsIds;  // no duplicates, in unlock order
  int selectedCharacterSkinId = 0;
  int selectedEnvironmentSkinId = 0;
  int selectedPeopleSkinId = 0;
  int selectedCharacterParticleSkinId = 0;

  bool IsProductUnlocked(int id) const;
  void UnlockProduct(int id);
};

void to_json(nlohmann::json& j, const StoreSaveData& d);
// Reads the five fields; throws nlohmann::json::exception when one is missing or mistyped.
void from_json(const nlohmann::json& j, StoreSaveData& d);
