#include "game/ui/store/store_save_data.h"

#include <algorithm>

bool StoreSaveData::IsProductUnlocked(int id) const {
  return std::find(unlockedProductsIds.begin(), unlockedProductsIds.end(), id) != unlockedProductsIds.end();
}

void StoreSaveData::UnlockProduct(int id) {
  if (!IsProductUnlocked(id)) unlockedProductsIds.push_back(id);
}

void to_json(nlohmann::json& j, const StoreSaveData& d) {
  j = nlohmann::json{{"unlockedProductsIds", d.unlockedProductsIds},
                     {"selectedCharacterSkinId", d.selectedCharacterSkinId},
                     {"selectedEnvironmentSkinId", d.selectedEnvironmentSkinId},
                     {"selectedPeopleSkinId", d.selectedPeopleSkinId},
                     {"selectedCharacterParticleSkinId", d.selectedCharacterParticleSkinId}};
}

void from_json(const nlohmann::json& j, StoreSaveData& d) {
  StoreSaveData r;
  j.at("unlockedProductsIds").get_to(r.unlockedProductsIds);
  j.at("selectedCharacterSkinId").get_to(r.selectedCharacterSkinId);
  j.at("selectedEnvironmentSkinId").get_to(r.selectedEnvironmentSkinId);
  j.at("selectedPeopleSkinId").get_to(r.selectedPeopleSkinId);
  j.at("selectedCharacterParticleSkinId").get_to(r.selectedCharacterParticleSkinId);
  // Duplicates in a hand-edited file would be counted twice as owned skins.
  std::vector<int> unique;
  for (int id : r.unlockedProductsIds)
    if (std::find(unique.begin(), unique.end(), id) == unique.end()) unique.push_back(id);
  r.unlockedProductsIds = std::move(unique);
  d = std::move(r);
}
