#pragma once
// The kit's typed settings store over the engine's stored settings. Every key is stored
// as "settings_" + key. The first read of a key caches what it answered (its default
// included) and stores nothing; later reads of that key and type answer the cache, whatever
// default they pass, until a Set of that type. A Set updates the cache and the stored
// entry at once.
//
// Stored forms: int and float as native entries, bool as the integer 1 or 0 (only 1
// reads as true), text as a text entry, a date and time as text (date_time.h).
#include <string>
#include <string_view>

#include "kit/core/date_time.h"

class GameSettingsPrefs {
 public:
  static constexpr std::string_view PREFS_PREFIX = "settings_";

  static int GetInt(std::string_view key, int defaultValue);
  static float GetFloat(std::string_view key, float defaultValue);
  static bool GetBool(std::string_view key, bool defaultValue);
  static std::string GetString(std::string_view key, const std::string& defaultValue);
  // Throws std::invalid_argument when the stored text is not a date and time.
  static DateTime GetDateTime(std::string_view key, DateTime defaultValue);

  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetBool(std::string_view key, bool value);
  static void SetString(std::string_view key, const std::string& value);
  static void SetDateTime(std::string_view key, DateTime value);

  // Forgets the caches, as a new run of the program would (tests).
  static void ClearCaches();
};

// Names of kit keys.
struct GameSettingsKey {
  static constexpr const char* RegisterDay = "RegisterDay";
  static constexpr const char* Today = "Today";
  static constexpr const char* LeaveTime = "LeaveTime";
  static constexpr const char* IsStoreReviewed = "IsStoreReviewed";
};
