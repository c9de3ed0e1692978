#pragma once
// The template's typed settings store for the player's progress and basic settings. The
// asset (resource "PrefsSettings") gives each key its type and default; current values
// live in memory and every Set writes the stored entry (engine::PlayerPrefs) at once,
// under "settings_" + the key's name.
//
// Stored forms: Bool as the text "True"/"False", Float and Int as native entries, String
// as text, Long and Double as decimal text, DateTime as text (kit/core/date_time.h).
// Getting or setting a key as another type than its own throws "Incorrect settings type".
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "kit/core/date_time.h"

// A getter or setter used with a key of another type.
class IncorrectSettingsTypeException : public std::logic_error {
 public:
  IncorrectSettingsTypeException() : std::logic_error("Incorrect settings type") {}
};

class PrefsSettings : public engine::ScriptableObject {
 public:
  static constexpr std::string_view PREFS_PREFIX = "settings_";
  static constexpr const char* kResourcePath = "PrefsSettings";

  enum class Key : int {
    Vibration = 0,
    Volume = 1,
    CurrentLevelID = 2,
    ActualLevelID = 3,
    CarSkinID = 4,
    EnvironmentSkinID = 5,
    CoinsCountID = 6,
    KeysCountID = 7,
    LastKeyPickedLevelID = 8,
    PeopleSkinID = 9,
    CarParticleSkinID = 10,
  };
  static constexpr int kKeyCount = 11;
  enum class FieldType : int { Bool = 0, Float = 1, Int = 2, Long = 3, String = 4, DateTime = 5, Double = 6 };

  struct SettingInfo {
    Key key = Key::Vibration;
    FieldType fieldType = FieldType::Bool;
    int index = 0;  // the slot in the array of its type
  };
  template <class T>
  struct GenericSetting {
    T defaultValue{};
    T value{};
  };
  using BoolSetting = GenericSetting<bool>;
  using FloatSetting = GenericSetting<float>;
  using IntSetting = GenericSetting<int>;
  using LongSetting = GenericSetting<std::int64_t>;
  using StringSetting = GenericSetting<std::string>;
  using DateTimeSetting = GenericSetting<std::string>;  // the date and time as text
  using DoubleSetting = GenericSetting<double>;

  struct SettingsContainer {
    std::vector<SettingInfo> settingInfos;  // one per key, at the key's value
    std::vector<BoolSetting> boolSettings;
    std::vector<FloatSetting> floatSettings;
    std::vector<IntSetting> intSettings;
    std::vector<LongSetting> longSettings;
    std::vector<StringSetting> stringSettings;
    std::vector<DateTimeSetting> dateTimeSettings;
    std::vector<DoubleSetting> doubleSettings;
  };

  SettingsContainer settings;

  // The instance in use (set by Init). When no instance was set up, the first access
  // loads the shipped asset and initialises it.
  static PrefsSettings* prefsSettings();
  // Reads the stored settings into the instance in use, setting one up when there is none:
  // a boot does this once the run's stored settings are open, since an instance set up by
  // an earlier run in the same process still holds that run's values.
  static void ReadStoredSettings();

  // Makes this the instance in use, then Load.
  void Init();
  // Every key from its stored entry, or its default when there is none.
  void Load();
  // Rewrites every stored entry from the current values.
  void Save();

  static const SettingInfo& GetSettingInfo(Key key);
  // "CoinsCountID" for Key::CoinsCountID; the stored name is "settings_" + this.
  static const char* KeyName(Key key);
  static std::string StoredName(Key key);

  static bool GetBool(Key key);
  static float GetFloat(Key key);
  static int GetInt(Key key);
  static std::int64_t GetLong(Key key);
  static std::string GetString(Key key);
  // Throws std::invalid_argument when the held text is not a date and time.
  static DateTime GetDateTime(Key key);
  static double GetDouble(Key key);

  static void SetBool(Key key, bool value);
  static void SetFloat(Key key, float value);
  static void SetInt(Key key, int value);
  static void SetLong(Key key, std::int64_t value);
  static void SetString(Key key, const std::string& value);
  static void SetDateTime(Key key, DateTime value);
  static void SetDateTime(Key key, const std::string& value);
  static void SetDouble(Key key, double value);

  static bool HasKey(Key key);
  static void RemoveKey(Key key);

  static std::unique_ptr<PrefsSettings> FromJson(const nlohmann::json& j, const std::string& file);

 private:
  static PrefsSettings& Use();
  template <class T>
  static GenericSetting<T>& Slot(Key key, FieldType type, std::vector<GenericSetting<T>> SettingsContainer::*array);

  static inline engine::Ref<PrefsSettings> instance_;
};
