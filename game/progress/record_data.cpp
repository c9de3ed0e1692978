/*
 * Converts the progress record to and from JSON and holds its two members with side effects.
 * Fields and Properties each list names once, and to_json and from_json walk the same lists, so
 * writing and reading cannot disagree on a name. The pending win stands outside both lists because
 * it is optional and a bad one must not cost the rest of the record.
 */
#include "game/progress/record_data.h"

#include <type_traits>

#include "kit/core/json_members.h"
#include "kit/core/messenger.h"

void RecordData::SetGETRewardTimes(int v) {
  getRewardTimes = v;
  // Sent after the store, so listeners read the new count; it goes out even when the value is
  // unchanged.
  Messenger<>::Broadcast("OnRewardsTimeUpdate");
}

bool RecordData::AllSkinGet() const {
  // The answer is cached in the mutable member, so without the shop's hook the last known or
  // loaded value is returned. Saving also calls this getter and so writes a fresh answer.
  if (unlockedProductCount) allSkinGet = unlockedProductCount() == kAllSkinsUnlockedCount;
  return allSkinGet;
}

namespace {
// The public fields in declaration order, for writing (const) and reading alike.
template <class Record, class Visit>
void Fields(Record& d, Visit&& visit) {
  // The strings are the member names in the save file. A new public field needs a line here, or it
  // is neither written nor read.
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
constexpr const char* kPendingWinName = "pendingWin";

// A pending win is read leniently: a bad one is dropped with the reason, never the record.
std::optional<PendingWin> ReadPendingWin(const SaveJson& j, std::string& fault) {
  fault.clear();
  const auto it = j.find(kPendingWinName);
  if (it == j.end()) return std::nullopt;
  const auto whole = [&](const char* name, int& out) {
    const auto m = it->find(name);
    if (m == it->end() || !m->is_number_integer()) {
      fault = std::string("member \"") + name + "\" is missing or not a whole number";
      return false;
    }
    const auto v = m->get<long long>();
    // Checked as long long before narrowing: the limit lies below the int maximum of
    // 2,147,483,647, so 3,000,000,000 is refused instead of wrapping.
    if (v < 0 || v > 2'000'000'000) {
      fault = std::string("member \"") + name + "\" is out of range";
      return false;
    }
    out = static_cast<int>(v);
    return true;
  };
  if (!it->is_object()) {
    fault = "not an object";
    return std::nullopt;
  }
  PendingWin win;
  // Stops at the first bad member, so fault names that one, and the half-filled win is dropped.
  if (!whole("level", win.level) || !whole("coins", win.coins) || !whole("coinsBefore", win.coinsBefore))
    return std::nullopt;
  return win;
}
}  // namespace

void to_json(SaveJson& j, const RecordData& d) {
  j = SaveJson::object();
  Fields(d, [&](const char* name, const auto& field) { WriteMember(j, name, field); });
  Properties([&](const char* name, auto get, auto) { WriteMember(j, name, (d.*get)()); });
  if (const auto& win = d.pendingWin)
    j[kPendingWinName] = {{"level", win->level}, {"coins", win->coins}, {"coinsBefore", win->coinsBefore}};
}

void from_json(const SaveJson& j, RecordData& d) {
  RequireJsonObject(j, "RecordData");
  Fields(d, [&](const char* name, auto& field) { ReadMember(j, name, field); });
  Properties([&](const char* name, auto get, auto set) {
    using T = std::decay_t<decltype((d.*get)())>;
    // The "OnRewardsTimeUpdate" broadcast goes out from inside this walk, before AllSkinGet and
    // pendingWin are read.
    ReadProperty<T>(j, name, [&](T v) { (d.*set)(v); });
  });
  d.pendingWin = ReadPendingWin(j, d.pendingWinFault);
}
