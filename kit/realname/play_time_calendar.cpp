/*
 * Reads the calendar asset into two lists of date strings, checking each entry on its own so that
 * one bad entry costs only itself, and giving empty lists when the asset is missing or not an
 * object.
 */
#include "kit/realname/play_time_calendar.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "kit/realname/civil_date.h"

using engine::Debug;
using engine::Str;

namespace {
// Appends to `out` and leaves it untouched when the field is absent, which is not reported.
void ReadDates(const nlohmann::json& j, const char* field, std::vector<std::string>& out, const std::string& file) {
  if (!j.contains(field)) return;
  const nlohmann::json& list = j[field];
  if (!list.is_array()) {
    Debug::LogWarning(Str("RealNameAuthManager: ", file, ": field \"", field, "\": expected a list of dates"));
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    // The type test must come first, because get<std::string>() throws on a value that is not a
    // string.
    const bool date = list[i].is_string() && ParseDateText(list[i].get<std::string>());
    if (date) out.push_back(list[i].get<std::string>());
    else Debug::LogWarning(Str("RealNameAuthManager: ", file, ": field \"", field, "[", i, "]\": expected a date as yyyy-MM-dd, skipped"));
  }
}
}  // namespace

PlayTimeCalendar PlayTimeCalendar::Load() {
  PlayTimeCalendar calendar;
  const std::string path = "OrvexAndroid/RealNameCalendar";
  const auto j = engine::Resources::LoadJson(path);
  if (!j) return calendar;
  const std::string file = engine::Resources::FileNameOf(path);
  if (!j->is_object()) {
    Debug::LogWarning(Str("RealNameAuthManager: ", file, ": expected an object; weekends only"));
    return calendar;
  }
  ReadDates(*j, "holidays", calendar.holidays, file);
  ReadDates(*j, "workingWeekends", calendar.workingWeekends, file);
  return calendar;
}
