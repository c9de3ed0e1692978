#pragma once
// What the kit's settings store and the template's settings store share: both keep their
// entries in the engine's stored settings under "settings_" + key, and both keep dates
// and times in the one text form of date_time.h.
#include <string>
#include <string_view>

namespace stored_settings {

inline constexpr std::string_view kPrefix = "settings_";

// "settings_" + key.
inline std::string NameOf(std::string_view key) {
  std::string name;
  name.reserve(kPrefix.size() + key.size());
  name.append(kPrefix).append(key);
  return name;
}

}  // namespace stored_settings
