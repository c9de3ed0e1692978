/*
 * Writes the player's record to JSON and reads it back under the same keys; a key changed on one
 * side only would lose the saved value. Plain fields are copied directly, while the click counts,
 * reward count and skin flag pass through accessors, so loading also triggers what their setters
 * do.
 */
#include "game/level/record_data.h"

#include "kit/core/messenger.h"

// Broadcasts on every call, even when the value is unchanged, and so also while a save is being
// loaded.
void RecordData::SetGETRewardTimes(int v) {
  getRewardTimes = v;
  Messenger<>::Broadcast("OnRewardsTimeUpdate");
}

bool RecordData::AllSkinGet() const {
  // With a counter function set, the flag is worked out afresh and stored; without one, the last
  // stored or loaded value stands. Saving goes through here too, so it writes the fresh result.
  if (unlockedProductCount) allSkinGet = unlockedProductCount() == kAllSkinsUnlockedCount;
  return allSkinGet;
}

void to_json(SaveJson& j, const RecordData& d) {
  j = SaveJson::object();
  WriteMember(j, "RewardSliderValue", d.RewardSliderValue);
  WriteMember(j, "loginDayNum", d.loginDayNum);
  WriteMember(j, "year", d.year);
  WriteMember(j, "month", d.month);
  WriteMember(j, "day", d.day);
  WriteMember(j, "hour", d.hour);
  WriteMember(j, "minute", d.minute);
  WriteMember(j, "firstLogin", d.firstLogin);
  WriteMember(j, "guideDragTime", d.guideDragTime);
  WriteMember(j, "StoreCarBuyClickTime", d.StoreCarBuyClickTime());
  WriteMember(j, "StoreEnvironmentBuyClickTime", d.StoreEnvironmentBuyClickTime());
  WriteMember(j, "StorePeopleBuyClickTime", d.StorePeopleBuyClickTime());
  WriteMember(j, "StoreCarParticleBuyClickTime", d.StoreCarParticleBuyClickTime());
  WriteMember(j, "GETRewardTimes", d.GETRewardTimes());
  WriteMember(j, "AllSkinGet", d.AllSkinGet());
}

void from_json(const SaveJson& j, RecordData& d) {
  RequireJsonObject(j, "RecordData");
  ReadMember(j, "RewardSliderValue", d.RewardSliderValue);
  ReadMember(j, "loginDayNum", d.loginDayNum);
  ReadMember(j, "year", d.year);
  ReadMember(j, "month", d.month);
  ReadMember(j, "day", d.day);
  ReadMember(j, "hour", d.hour);
  ReadMember(j, "minute", d.minute);
  ReadMember(j, "firstLogin", d.firstLogin);
  ReadMember(j, "guideDragTime", d.guideDragTime);
  ReadProperty<int>(j, "StoreCarBuyClickTime", [&](int v) { d.SetStoreCarBuyClickTime(v); });
  ReadProperty<int>(j, "StoreEnvironmentBuyClickTime", [&](int v) { d.SetStoreEnvironmentBuyClickTime(v); });
  ReadProperty<int>(j, "StorePeopleBuyClickTime", [&](int v) { d.SetStorePeopleBuyClickTime(v); });
  ReadProperty<int>(j, "StoreCarParticleBuyClickTime", [&](int v) { d.SetStoreCarParticleBuyClickTime(v); });
  ReadProperty<int>(j, "GETRewardTimes", [&](int v) { d.SetGETRewardTimes(v); });
  ReadProperty<bool>(j, "AllSkinGet", [&](bool v) { d.SetAllSkinGet(v); });
}
