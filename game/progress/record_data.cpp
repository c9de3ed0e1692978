/*
 * Converts the progress record to and from its save JSON and holds the two members that do more
 * than store a value. Fields and Properties each list names once, and both to_json and from_json
 * walk them, so writing and reading cannot disagree on a name.
 */
#include "game/progress/record_data.h"

#include <type_traits>

#include "kit/core/json_members.h"
#include "kit/core/messenger.h"

void RecordData::SetGETRewardTimes(int v) {
  getRewardTimes = v;
  // Sent after the assignment, so listeners that read the record see the new value.
  Messenger<>::Broadcast("OnRewardsTimeUpdate");
}

bool RecordData::AllSkinGet() const {
  // Replaces the stored flag on each read once the callback is installed: 27 unlocked gives true,
  // 26 gives false.
  if (unlockedProductCount) allSkinGet = unlockedProductCount() == kAllSkinsUnlockedCount;
  return allSkinGet;
}

namespace {
// The public fields in declaration order, for writing (const) and reading alike.
template <class Record, class Visit>
void Fields(Record& d, Visit&& visit) {
  // These strings are the member names in the save; renaming one changes the file's format.
  visit("RewardSliderValue", d.RewardSliderValue);
  visit("loginDayNum", d.loginDayNum);
  visit("year", d.year);
  visit("month", d.month);
  visit("day", d.day);
  visit("hour", d.hour);
  visit("minute", d.minute);
  visit("firstLogin", d.firstLogin);
  visit("guideDragTime", d.guideDragTime);
}

// The properties in declaration order: name, getter, setter.
template <class Visit>
void Properties(Visit&& visit) {
  visit("StoreCarBuyClickTime", &RecordData::StoreCarBuyClickTime, &RecordData::SetStoreCarBuyClickTime);
  visit("StoreEnvironmentBuyClickTime", &RecordData::StoreEnvironmentBuyClickTime,
        &RecordData::SetStoreEnvironmentBuyClickTime);
  visit("StorePeopleBuyClickTime", &RecordData::StorePeopleBuyClickTime, &RecordData::SetStorePeopleBuyClickTime);
  visit("StoreCarParticleBuyClickTime", &RecordData::StoreCarParticleBuyClickTime,
        &RecordData::SetStoreCarParticleBuyClickTime);
  visit("GETRewardTimes", &RecordData::GETRewardTimes, &RecordData::SetGETRewardTimes);
  visit("AllSkinGet", &RecordData::AllSkinGet, &RecordData::SetAllSkinGet);
}
}  // namespace

void to_json(SaveJson& j, const RecordData& d) {
  j = SaveJson::object();
  Fields(d, [&](const char* name, const auto& field) { WriteMember(j, name, field); });
  Properties([&](const char* name, auto get, auto) { WriteMember(j, name, (d.*get)()); });
}

void from_json(const SaveJson& j, RecordData& d) {
  RequireJsonObject(j, "RecordData");
  Fields(d, [&](const char* name, auto& field) { ReadMember(j, name, field); });
  // The getter serves only to find the value's type and is not called here.
  Properties([&](const char* name, auto get, auto set) {
    using T = std::decay_t<decltype((d.*get)())>;
    ReadProperty<T>(j, name, [&](T v) { (d.*set)(v); });
  });
}
