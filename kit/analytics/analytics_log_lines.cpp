/*
 * Builds the text that the analytics handlers log for level and custom events. The Write functions
 * replace the contents of the caller's string, and the returning forms run them on a fresh local
 * one, so each of those formats is spelled out once.
 */
#include "kit/analytics/analytics_log_lines.h"

#include "kit/core/io_utils.h"

namespace analytics_log {
void WriteLevel(std::string& out, const char* report, const std::string& levelId, const std::string& scene) {
  // `out` must not be one of the string arguments, since assign overwrites it before they are
  // read. An empty scene leaves a trailing space: "OnLevelWin 3 ".
  out.assign(report).append(" ").append(levelId).append(" ").append(scene);
}
void WriteCustomEvent(std::string& out, const std::string& eventId, AnalyticsSDK sdk) {
  out.assign("OnCustomEvent ").append(AnalyticsSDKName(sdk)).append(" ").append(eventId);
}
void WriteCustomEvent(std::string& out, const std::string& eventId, const std::string& key, const std::string& value,
                      AnalyticsSDK sdk) {
  out.assign("OnCustomEvent ").append(AnalyticsSDKName(sdk)).append(" eventId: ").append(eventId);
  out.append("    Key: ").append(key).append("    Value: ").append(value);
}

std::string Level(const char* report, const std::string& levelId, const std::string& scene) {
  std::string line;
  WriteLevel(line, report, levelId, scene);
  return line;
}
std::string CustomEvent(const std::string& eventId, AnalyticsSDK sdk) {
  std::string line;
  WriteCustomEvent(line, eventId, sdk);
  return line;
}
std::string CustomEvent(const std::string& eventId, const std::string& key, const std::string& value, AnalyticsSDK sdk) {
  std::string line;
  WriteCustomEvent(line, eventId, key, value, sdk);
  return line;
}
// Has no Write form, so a handler logging a parameter map gets a new string for each event.
std::string CustomEvent(const std::string& eventId, const AnalyticsParams& param, AnalyticsSDK sdk) {
  std::string line("OnCustomEvent ");
  line.append(AnalyticsSDKName(sdk)).append(" eventId: ").append(eventId).append(" ");
  return line.append(IOUtils::SerializeObject(param));
}
}  // namespace analytics_log
