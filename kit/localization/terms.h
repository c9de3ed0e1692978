#pragma once
// Accessors of the terms the game's own screens read, one per term of the tables under
// assets/Localization (a missing term reads as the empty text and is warned about).
#include <string>

#include "kit/localization/loc.h"

struct Terms {
  static std::string Level() { return Loc::GetText("Level"); }
  static std::string GetReward() { return Loc::GetText("GetReward"); }
  static std::string NewItemUnlocked() { return Loc::GetText("NewItemUnlocked"); }
  static std::string Unlock_get() { return Loc::GetText("Unlock_get"); }
};
