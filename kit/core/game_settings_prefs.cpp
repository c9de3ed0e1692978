/*
 * Typed settings that go through an in-memory cache before the engine's PlayerPrefs. A getter
 * looks in the map of its own type and only on a miss reads the stored entry; a setter writes both
 * the map and the entry. The maps use the bare key, while the stored entries use the name made by
 * NameOf.
 */
#include "kit/core/game_settings_prefs.h"

#include <map>

#include "engine/core/player_prefs.h"
#include "kit/core/stored_settings.h"

using engine::PlayerPrefs;

namespace {
// One map per type, so the same key can be cached under several types, and a Set refreshes only
// its own: after GetBool has cached true, SetInt of 0 leaves GetBool at true until ClearCaches or
// SetBool. The transparent std::less<> lets find take a string_view without building a string.
struct Caches {
  std::map<std::string, int, std::less<>> intSettings;
  std::map<std::string, float, std::less<>> floatSettings;
  std::map<std::string, bool, std::less<>> boolSettings;
  std::map<std::string, std::string, std::less<>> stringSettings;
  std::map<std::string, DateTime, std::less<>> dateTimeSettings;
};
// Built on first use, so settings can be read from other files' static initializers.
Caches& SettingsCache() {
  static Caches caches;
  return caches;
}

// The cached value, else `read(storedName)` cached.
template <class Map, class Read>
typename Map::mapped_type Cached(Map& cache, std::string_view key, Read&& read) {
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  // If the read throws, as with a malformed date, nothing is cached and the next call reads again.
  auto value = read(stored_settings::NameOf(key));
  cache.emplace(std::string(key), value);
  return value;
}

template <class Map>
void Put(Map& cache, std::string_view key, const typename Map::mapped_type& value) {
  if (auto it = cache.find(key); it != cache.end())
    it->second = value;
  else
    cache.emplace(std::string(key), value);
}
}  // namespace

// The public prefix and the one used for stored names are separate constants; this stops the build
// if they drift apart.
static_assert(GameSettingsPrefs::PREFS_PREFIX == stored_settings::kPrefix);

int GameSettingsPrefs::GetInt(std::string_view key, int defaultValue) {
  return Cached(SettingsCache().intSettings, key, [&](const std::string& name) { return PlayerPrefs::GetInt(name, defaultValue); });
}

float GameSettingsPrefs::GetFloat(std::string_view key, float defaultValue) {
  return Cached(SettingsCache().floatSettings, key,
                [&](const std::string& name) { return PlayerPrefs::GetFloat(name, defaultValue); });
}

bool GameSettingsPrefs::GetBool(std::string_view key, bool defaultValue) {
  return Cached(SettingsCache().boolSettings, key,
                [&](const std::string& name) { return PlayerPrefs::GetInt(name, defaultValue ? 1 : 0) == 1; });
}

std::string GameSettingsPrefs::GetString(std::string_view key, const std::string& defaultValue) {
  return Cached(SettingsCache().stringSettings, key,
                [&](const std::string& name) { return PlayerPrefs::GetString(name, defaultValue); });
}

DateTime GameSettingsPrefs::GetDateTime(std::string_view key, DateTime defaultValue) {
  return Cached(SettingsCache().dateTimeSettings, key, [&](const std::string& name) {
    // The default takes the same trip through text as a stored value, so it loses its fractions:
    // 18:05:09.7 comes back as 18:05:09.
    return ParseDateTime(PlayerPrefs::GetString(name, DateTimeToText(defaultValue)));
  });
}

void GameSettingsPrefs::SetInt(std::string_view key, int value) {
  Put(SettingsCache().intSettings, key, value);
  PlayerPrefs::SetInt(stored_settings::NameOf(key), value);
}

void GameSettingsPrefs::SetFloat(std::string_view key, float value) {
  Put(SettingsCache().floatSettings, key, value);
  PlayerPrefs::SetFloat(stored_settings::NameOf(key), value);
}

void GameSettingsPrefs::SetBool(std::string_view key, bool value) {
  Put(SettingsCache().boolSettings, key, value);
  PlayerPrefs::SetInt(stored_settings::NameOf(key), value ? 1 : 0);
}

void GameSettingsPrefs::SetString(std::string_view key, const std::string& value) {
  Put(SettingsCache().stringSettings, key, value);
  PlayerPrefs::SetString(stored_settings::NameOf(key), value);
}

void GameSettingsPrefs::SetDateTime(std::string_view key, DateTime value) {
  Put(SettingsCache().dateTimeSettings, key, value);
  PlayerPrefs::SetString(stored_settings::NameOf(key), DateTimeToText(value));
}

// Only memory is emptied; the stored entries stay and are read again on the next Get.
void GameSettingsPrefs::ClearCaches() { SettingsCache() = Caches{}; }
