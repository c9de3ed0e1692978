#pragma once
// The player's meta progress, saved as one encrypted file (RecordManager): daily sign-in,
// the reward slider, shop click counters, first-start and tutorial flags. A new record has
// every field 0 or false.
//
// Saved members, in this order: the public fields, then the properties. Reading the file
// goes through the property setters, so loading broadcasts "OnRewardsTimeUpdate" once.
#include <functional>
#include <optional>
#include <string>

#include "kit/core/save_json.h"

// A won level whose page had not moved on yet: what that page still owes if the program
// ends on it without a proper quit (a closed browser tab, a killed app). Saved only while
// set, under "pendingWin", so a record without a pending win is written as before.
struct PendingWin {
  int level = 0;        // level counter of the won level (0-based)
  int coins = 0;        // the plain coins it pays
  int coinsBefore = 0;  // the balance when the page opened: any other balance means paid

  bool operator==(const PendingWin&) const = default;
};

class RecordData {
 public:
  int RewardSliderValue = 0;  // level-complete reward slider, 0..100
  int loginDayNum = 0;        // days on which the game was started
  int year = 0, month = 0;    // kept in the record; not used
  int day = 0;                // day of the month of the last counted start
  int hour = 0, minute = 0;   // kept in the record; not used
  bool firstLogin = false;    // the main page has opened once
  int guideDragTime = 0;      // drags on the board
  std::optional<PendingWin> pendingWin;
  // Not saved: why a "pendingWin" member of the file read last was ignored (empty: none was).
  std::string pendingWinFault;

  int StoreCarBuyClickTime() const { return storeCarBuyClickTime; }
  void SetStoreCarBuyClickTime(int v) { storeCarBuyClickTime = v; }
  int StoreEnvironmentBuyClickTime() const { return storeEnvironmentBuyClickTime; }
  void SetStoreEnvironmentBuyClickTime(int v) { storeEnvironmentBuyClickTime = v; }
  int StorePeopleBuyClickTime() const { return storePeopleBuyClickTime; }
  void SetStorePeopleBuyClickTime(int v) { storePeopleBuyClickTime = v; }
  int StoreCarParticleBuyClickTime() const { return storeCarParticleBuyClickTime; }
  void SetStoreCarParticleBuyClickTime(int v) { storeCarParticleBuyClickTime = v; }

  // Daily sign-in rewards claimed so far; every write broadcasts "OnRewardsTimeUpdate".
  int GETRewardTimes() const { return getRewardTimes; }
  void SetGETRewardTimes(int v);

  // Whether every skin is owned: recomputed on each read from the shop's unlocked count.
  bool AllSkinGet() const;
  void SetAllSkinGet(bool v) { allSkinGet = v; }

  // Unlocked products at which every skin counts as owned.
  static constexpr int kAllSkinsUnlockedCount = 27;
  // How many products the shop's saved data holds unlocked; the shop installs it. Until
  // then AllSkinGet answers its stored value.
  static inline std::function<int()> unlockedProductCount;

 private:
  int storeCarBuyClickTime = 0;
  int storeEnvironmentBuyClickTime = 0;
  int storePeopleBuyClickTime = 0;
  int storeCarParticleBuyClickTime = 0;
  int getRewardTimes = 0;
  mutable bool allSkinGet = false;
};

void to_json(SaveJson& j, const RecordData& d);
void from_json(const SaveJson& j, RecordData& d);
