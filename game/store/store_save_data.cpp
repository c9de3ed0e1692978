#include "game/store/store_save_data.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "engine/core/json_number.h"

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

namespace {
int ReadId(const nlohmann::json& j, const char* field, int fallback) {
  const nlohmann::json& v = j.at(field);
  if (!v.is_number()) return v.get<int>();  // the library's own type error: the file is unreadable
  int id = fallback;
  engine::ReadFittingNumber(v, field, id);
  return id;
}
}  // namespace

void from_json(const nlohmann::json& j, StoreSaveData& d) {
  StoreSaveData r;
  const nlohmann::json& ids = j.at("unlockedProductsIds");
  if (!ids.is_array()) ids.get_to(r.unlockedProductsIds);  // throws the library's type error
  // Duplicates in a hand-edited file would be counted twice as owned skins; a set keeps
  // the first of each in one pass, however long the list.
  std::unordered_set<int> seen;
  seen.reserve(ids.size());
  for (const auto& v : ids) {
    if (!v.is_number()) {
      v.get<int>();  // throws: an id that is not a number makes the file unreadable
      continue;
    }
    int id = 0;
    if (engine::ReadFittingNumber(v, "unlockedProductsIds", id) && seen.insert(id).second)
      r.unlockedProductsIds.push_back(id);
  }
  r.selectedCharacterSkinId = ReadId(j, "selectedCharacterSkinId", r.selectedCharacterSkinId);
  r.selectedEnvironmentSkinId = ReadId(j, "selectedEnvironmentSkinId", r.selectedEnvironmentSkinId);
  r.selectedPeopleSkinId = ReadId(j, "selectedPeopleSkinId", r.selectedPeopleSkinId);
  r.selectedCharacterParticleSkinId = ReadId(j, "selectedCharacterParticleSkinId", r.selectedCharacterParticleSkinId);
  d = std::move(r);
}
