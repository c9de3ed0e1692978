/*
 * Keeps eleven typed settings in memory, with PlayerPrefs as the lasting copy. FromJson builds an
 * instance from the shipped asset and checks that settingInfos is ordered by key and that each
 * index fits its typed array; Slot later relies on both without checking again. The first access
 * goes through Use, which loads the asset or registers a fallback; Init then makes it the shared
 * instance and Load overlays the stored entries. From then on getters read memory alone, while
 * setters change memory first and the stored entry second.
 */
#include "game/progress/prefs_settings.h"

#include <charconv>
#include <cstdlib>
#include <strings.h>

#include "engine/core/number_text.h"
#include "data/asset_reader.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "kit/core/stored_settings.h"

using engine::Debug;
using engine::PlayerPrefs;
using engine::Str;
using Key = PrefsSettings::Key;
using FieldType = PrefsSettings::FieldType;

// The prefix is declared twice, here and in stored_settings, whose NameOf builds the names in
// StoredName. The build stops if the two constants drift apart.
static_assert(PrefsSettings::PREFS_PREFIX == stored_settings::kPrefix);

namespace {
// Indexed by the Key value, so the order must follow the enum. These texts also form the stored
// names: changing one makes Load miss the entries already saved under the old name.
constexpr const char* kKeyNames[PrefsSettings::kKeyCount] = {
    "Vibration",  "Volume",      "CurrentLevelID",       "ActualLevelID", "CarSkinID",        "EnvironmentSkinID",
    "CoinsCountID", "KeysCountID", "LastKeyPickedLevelID", "PeopleSkinID",  "CarParticleSkinID"};
// Indexed by the FieldType value; used for the range message in FromJson.
constexpr const char* kTypeArrays[] = {"boolSettings",   "floatSettings",    "intSettings",   "longSettings",
                                       "stringSettings", "dateTimeSettings", "doubleSettings"};

// Used only when the shipped asset is missing or invalid: the keys' types, zero defaults.
std::unique_ptr<PrefsSettings> Fallback() {
  auto p = std::make_unique<PrefsSettings>();
  auto& s = p->settings;
  // Each index is the array's size before the push, so it names the slot added right after:
  // Vibration gets bool slot 0, Volume float slot 0, the other nine int slots 0 to 8. Walking the
  // keys in order also leaves each info at its key's position, as GetSettingInfo needs.
  for (int k = 0; k < PrefsSettings::kKeyCount; ++k) {
    const auto key = static_cast<Key>(k);
    if (key == Key::Vibration) {
      s.settingInfos.push_back({key, FieldType::Bool, static_cast<int>(s.boolSettings.size())});
      // Vibration starts on and Volume at 1, so a missing asset does not mute the game; the int
      // settings start at zero.
      s.boolSettings.push_back({true, true});
    } else if (key == Key::Volume) {
      s.settingInfos.push_back({key, FieldType::Float, static_cast<int>(s.floatSettings.size())});
      s.floatSettings.push_back({1.f, 1.f});
    } else {
      s.settingInfos.push_back({key, FieldType::Int, static_cast<int>(s.intSettings.size())});
      s.intSettings.push_back({});
    }
  }
  return p;
}

std::size_t SlotCount(const PrefsSettings::SettingsContainer& s, FieldType type) {
  switch (type) {
    case FieldType::Bool: return s.boolSettings.size();
    case FieldType::Float: return s.floatSettings.size();
    case FieldType::Int: return s.intSettings.size();
    case FieldType::Long: return s.longSettings.size();
    case FieldType::String: return s.stringSettings.size();
    case FieldType::DateTime: return s.dateTimeSettings.size();
    case FieldType::Double: return s.doubleSettings.size();
  }
  // A value outside the enum counts as having no slots, so the range check in FromJson refuses any
  // index for it.
  return 0;
}

// Reads one typed array of slots; "value" defaults to "defaultValue".
template <class T, class Json>
void ReadSlots(AssetReader& r, const char* key, std::vector<PrefsSettings::GenericSetting<Json>>& out) {
  // T is the type read from the asset and is named by the caller; Json is the slot's own type,
  // deduced from out. They differ for longSettings, which is read as double and cast to a 64-bit
  // integer.
  r.Each(
      key,
      [&](AssetReader& e, std::size_t) {
        T def{};
        e.Required("defaultValue", def);
        T value = def;
        e.Optional("value", value);
        out.push_back({static_cast<Json>(def), static_cast<Json>(value)});
      },
      false);
}

std::string DoubleText(double v) {
  char buf[32];
  // The text ends at res.ptr, so the string is built from that range and needs no terminator in
  // buf.
  auto res = engine::ToChars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

// A stored text that does not convert keeps the default (and says so).
template <class T>
T FromText(const std::string& name, const std::string& text, T def) {
  T value{};
  const char* end = text.data() + text.size();
  auto res = engine::FromChars(text.data(), end, value);
  // Both tests are needed: the conversion must succeed and must use up the whole text. "12"
  // passes, while "12abc" stops early and gives the default.
  if (res.ec == std::errc() && res.ptr == end) return value;
  Debug::LogWarning(Str("PrefsSettings: stored ", name, " \"", text, "\" is not a number; using the default"));
  return def;
}
// The stored value when there is one (read with the default as fallback), else the default.
template <class T, class Read>
void LoadSlot(PrefsSettings::GenericSetting<T>& slot, bool stored, Read&& read) {
  slot.value = stored ? read(slot.defaultValue) : slot.defaultValue;
}
}  // namespace

PrefsSettings* PrefsSettings::prefsSettings() { return &Use(); }

void PrefsSettings::ReadStoredSettings() {
  // Reads once on either path: an existing instance is reloaded here, while a new one already
  // loads inside Use through Init.
  if (PrefsSettings* p = instance_.Get())
    p->Load();
  else
    Use();  // sets one up, which reads them
}

PrefsSettings& PrefsSettings::Use() {
  if (PrefsSettings* p = instance_.Get()) return *p;
  PrefsSettings* p = engine::Resources::Load<PrefsSettings>(kResourcePath);
  if (!p) {
    Debug::LogError(Str("PrefsSettings: resource \"", kResourcePath, "\" is missing or invalid; using zero defaults"));
    // The fallback is registered under the same resource path, so the error is logged when it is
    // set up and not on every access: Init makes it the instance that later calls find.
    p = static_cast<PrefsSettings*>(engine::Resources::RegisterAsset(kResourcePath, Fallback()));
  }
  p->Init();
  return *p;
}

void PrefsSettings::Init() {
  instance_ = this;
  Load();
}

void PrefsSettings::Load() {
  // Every listed slot is overwritten, with the stored entry or with the default. A "value" given
  // in the asset therefore does not outlast Init, and a second Load discards memory values that
  // have no stored entry.
  for (const SettingInfo& info : settings.settingInfos) {
    const std::string name = StoredName(info.key);
    const bool stored = PlayerPrefs::HasKey(name);
    const auto i = static_cast<std::size_t>(info.index);
    switch (info.fieldType) {
      case FieldType::Bool: {
        auto& s = settings.boolSettings[i];
        // Set first, so that both a missing entry and an unreadable text leave the default in
        // place.
        s.value = s.defaultValue;
        if (!stored) break;
        const std::string text = PlayerPrefs::GetString(name, s.defaultValue ? "True" : "False");
        // SetBool writes "True" or "False", but letter case is ignored when reading. Other texts,
        // "1" included, are refused with a warning.
        if (strcasecmp(text.c_str(), "true") == 0)
          s.value = true;
        else if (strcasecmp(text.c_str(), "false") == 0)
          s.value = false;
        else
          Debug::LogWarning(Str("PrefsSettings: stored ", name, " \"", text, "\" is not a boolean; using the default"));
        break;
      }
      case FieldType::Float:
        LoadSlot(settings.floatSettings[i], stored, [&](float d) { return PlayerPrefs::GetFloat(name, d); });
        break;
      case FieldType::Int:
        LoadSlot(settings.intSettings[i], stored, [&](int d) { return PlayerPrefs::GetInt(name, d); });
        break;
      case FieldType::Long:
        // Stored as decimal text, since PlayerPrefs is used here with int, float and string
        // entries only; FromText turns it back and keeps the default on failure.
        LoadSlot(settings.longSettings[i], stored, [&](std::int64_t d) {
          return FromText(name, PlayerPrefs::GetString(name, std::to_string(d)), d);
        });
        break;
      case FieldType::String:
        LoadSlot(settings.stringSettings[i], stored, [&](const std::string& d) { return PlayerPrefs::GetString(name, d); });
        break;
      case FieldType::DateTime:
        LoadSlot(settings.dateTimeSettings[i], stored,
                 [&](const std::string& d) { return PlayerPrefs::GetString(name, d); });
        break;
      case FieldType::Double:
        LoadSlot(settings.doubleSettings[i], stored,
                 [&](double d) { return FromText(name, PlayerPrefs::GetString(name, DoubleText(d)), d); });
        break;
    }
  }
}

void PrefsSettings::Save() {
  // Values come from this object, but each setter writes through Use, so call this on the instance
  // in use. Entries are also created for keys that had none, which fixes their current defaults as
  // stored values.
  for (const SettingInfo& info : settings.settingInfos) {
    const auto i = static_cast<std::size_t>(info.index);
    switch (info.fieldType) {
      case FieldType::Bool: SetBool(info.key, settings.boolSettings[i].value); break;
      case FieldType::Float: SetFloat(info.key, settings.floatSettings[i].value); break;
      case FieldType::Int: SetInt(info.key, settings.intSettings[i].value); break;
      case FieldType::Long: SetLong(info.key, settings.longSettings[i].value); break;
      case FieldType::String: SetString(info.key, settings.stringSettings[i].value); break;
      case FieldType::DateTime: SetDateTime(info.key, settings.dateTimeSettings[i].value); break;
      case FieldType::Double: SetDouble(info.key, settings.doubleSettings[i].value); break;
    }
  }
}

const PrefsSettings::SettingInfo& PrefsSettings::GetSettingInfo(Key key) {
  // Position equals key value, so this is a plain index without a range check; the key must be one
  // of the enum's values.
  return Use().settings.settingInfos[static_cast<std::size_t>(key)];
}

const char* PrefsSettings::KeyName(Key key) {
  const int k = static_cast<int>(key);
  // A number outside the enum gives an empty name instead of reading past the table.
  return k >= 0 && k < kKeyCount ? kKeyNames[k] : "";
}

std::string PrefsSettings::StoredName(Key key) { return stored_settings::NameOf(KeyName(key)); }

template <class T>
PrefsSettings::GenericSetting<T>& PrefsSettings::Slot(Key key, FieldType type,
                                                       std::vector<GenericSetting<T>> SettingsContainer::*array) {
  const SettingInfo& info = GetSettingInfo(key);
  // The index only has meaning in the array of the key's own type, so the type is compared before
  // it is used. For example, GetInt(Key::Volume) throws, because Volume is a Float in the
  // fallback.
  if (info.fieldType != type) throw IncorrectSettingsTypeException();
  return (Use().settings.*array)[static_cast<std::size_t>(info.index)];
}

bool PrefsSettings::GetBool(Key key) { return Slot(key, FieldType::Bool, &SettingsContainer::boolSettings).value; }
float PrefsSettings::GetFloat(Key key) { return Slot(key, FieldType::Float, &SettingsContainer::floatSettings).value; }
int PrefsSettings::GetInt(Key key) { return Slot(key, FieldType::Int, &SettingsContainer::intSettings).value; }
std::int64_t PrefsSettings::GetLong(Key key) {
  return Slot(key, FieldType::Long, &SettingsContainer::longSettings).value;
}
std::string PrefsSettings::GetString(Key key) {
  return Slot(key, FieldType::String, &SettingsContainer::stringSettings).value;
}
DateTime PrefsSettings::GetDateTime(Key key) {
  return ParseDateTime(Slot(key, FieldType::DateTime, &SettingsContainer::dateTimeSettings).value);
}
double PrefsSettings::GetDouble(Key key) {
  return Slot(key, FieldType::Double, &SettingsContainer::doubleSettings).value;
}

void PrefsSettings::SetBool(Key key, bool value) {
  // Slot comes first in every setter: when the key has another type it throws before PlayerPrefs
  // is touched, so memory and the stored entry stay as they were.
  Slot(key, FieldType::Bool, &SettingsContainer::boolSettings).value = value;
  PlayerPrefs::SetString(StoredName(key), value ? "True" : "False");
}
void PrefsSettings::SetFloat(Key key, float value) {
  Slot(key, FieldType::Float, &SettingsContainer::floatSettings).value = value;
  PlayerPrefs::SetFloat(StoredName(key), value);
}
void PrefsSettings::SetInt(Key key, int value) {
  Slot(key, FieldType::Int, &SettingsContainer::intSettings).value = value;
  PlayerPrefs::SetInt(StoredName(key), value);
}
void PrefsSettings::SetLong(Key key, std::int64_t value) {
  Slot(key, FieldType::Long, &SettingsContainer::longSettings).value = value;
  PlayerPrefs::SetString(StoredName(key), std::to_string(value));
}
void PrefsSettings::SetString(Key key, const std::string& value) {
  Slot(key, FieldType::String, &SettingsContainer::stringSettings).value = value;
  PlayerPrefs::SetString(StoredName(key), value);
}
void PrefsSettings::SetDateTime(Key key, DateTime value) { SetDateTime(key, DateTimeToText(value)); }
// The text is kept unchecked; GetDateTime parses it, so a text that is no date and time shows up
// only there.
void PrefsSettings::SetDateTime(Key key, const std::string& value) {
  Slot(key, FieldType::DateTime, &SettingsContainer::dateTimeSettings).value = value;
  PlayerPrefs::SetString(StoredName(key), value);
}
void PrefsSettings::SetDouble(Key key, double value) {
  Slot(key, FieldType::Double, &SettingsContainer::doubleSettings).value = value;
  PlayerPrefs::SetString(StoredName(key), DoubleText(value));
}

// Asks about the stored entry, not the value in memory: a key running on its default answers false
// until it is set or saved.
bool PrefsSettings::HasKey(Key key) { return PlayerPrefs::HasKey(StoredName(key)); }
// The value in memory stays, and getters go on returning it until the next Load restores the
// default. A Save before that writes the entry again.
void PrefsSettings::RemoveKey(Key key) { PlayerPrefs::DeleteKey(StoredName(key)); }

std::unique_ptr<PrefsSettings> PrefsSettings::FromJson(const nlohmann::json& j, const std::string& file) {
  auto p = std::make_unique<PrefsSettings>();
  SettingsContainer& s = p->settings;
  AssetReader r(j, file);
  r.Nested(
      "settings",
      [&](AssetReader& c) {
        c.Each("settingInfos", [&](AssetReader& e, std::size_t i) {
          int key = 0, type = 0, index = 0;
          // 0 to 6 are the FieldType values. A new type needs this limit raised, together with
          // kTypeArrays, SlotCount, and the switches in Load and Save.
          e.InRange("key", key, 0, kKeyCount - 1).InRange("fieldType", type, 0, 6).Required("index", index);
          // Compared only when the fields were read well, so one bad field does not draw a second,
          // misleading message. An entry with key 5 at position 3 fails here.
          if (e.Ok() && key != static_cast<int>(i))
            e.Fail("key", Str(key, " sits at position ", i, "; each key must sit at its own value"));
          s.settingInfos.push_back({static_cast<Key>(key), static_cast<FieldType>(type), index});
        });
        ReadSlots<bool>(c, "boolSettings", s.boolSettings);
        ReadSlots<float>(c, "floatSettings", s.floatSettings);
        ReadSlots<int>(c, "intSettings", s.intSettings);
        ReadSlots<double>(c, "longSettings", s.longSettings);
        ReadSlots<std::string>(c, "stringSettings", s.stringSettings);
        ReadSlots<std::string>(c, "dateTimeSettings", s.dateTimeSettings);
        ReadSlots<double>(c, "doubleSettings", s.doubleSettings);
        // The checks below use fieldType to choose an array and its name, so they run only on
        // entries that passed the reading above.
        if (!c.Ok()) return;
        // Exactly kKeyCount entries, each at its own key's position, means no key is missing or
        // doubled; GetSettingInfo depends on it.
        if (s.settingInfos.size() != kKeyCount) {
          c.Fail("settingInfos", Str("expected ", kKeyCount, " entries, one per key, found ", s.settingInfos.size()));
          return;
        }
        for (const SettingInfo& info : s.settingInfos) {
          const std::size_t count = SlotCount(s, info.fieldType);
          // The sign is tested before the cast, which would turn -1 into a huge number. With nine
          // intSettings, index 8 passes and 9 fails.
          if (info.index < 0 || static_cast<std::size_t>(info.index) >= count) {
            c.Fail(Str("settingInfos[", static_cast<int>(info.key), "].index"),
                   Str(info.index, " is out of range: ", kTypeArrays[static_cast<int>(info.fieldType)], " has ", count));
            return;
          }
        }
      },
      true);
  return r.Finish(std::move(p));
}
