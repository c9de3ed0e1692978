#include "kit/analytics/analytics_log_lines.h"

#include "kit/core/io_utils.h"

namespace analytics_log {
std::string Level(const char* report, const std::string& levelId, const std::string& scene) {
  return std::string(report) + " " + levelId + " " + scene;
}
std::string CustomEvent(const std::string& eventId, AnalyticsSDK sdk) {
  return std::string("OnCustomEvent ") + AnalyticsSDKName(sdk) + " " + eventId;
}
std::string CustomEvent(const std::string& eventId, const std::string& key, const std::string& value, AnalyticsSDK sdk) {
  return std::string("OnCustomEvent ") + AnalyticsSDKName(sdk) + " eventId: " + eventId + "    Key: " + key +
         "    Value: " + value;
}
std::string CustomEvent(const std::string& eventId, const AnalyticsParams& param, AnalyticsSDK sdk) {
  return std::string("OnCustomEvent ") + AnalyticsSDKName(sdk) + " eventId: " + eventId + " " +
         IOUtils::SerializeObject(param);
}
}  // namespace analytics_log
