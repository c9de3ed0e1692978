#pragma once
// The log lines both analytics handlers write for the same reports. The Write forms put
// the line into `out` (emptied first): a handler that keeps its buffer logs reports made
// during play without allocating.
#include <string>

#include "kit/analytics/analytics_sdk.h"

namespace analytics_log {
// "OnLevelStart 3 scene" and the like.
void WriteLevel(std::string& out, const char* report, const std::string& levelId, const std::string& scene);
void WriteCustomEvent(std::string& out, const std::string& eventId, AnalyticsSDK sdk);
void WriteCustomEvent(std::string& out, const std::string& eventId, const std::string& key, const std::string& value,
                      AnalyticsSDK sdk);

std::string Level(const char* report, const std::string& levelId, const std::string& scene);
std::string CustomEvent(const std::string& eventId, AnalyticsSDK sdk);
std::string CustomEvent(const std::string& eventId, const std::string& key, const std::string& value, AnalyticsSDK sdk);
std::string CustomEvent(const std::string& eventId, const AnalyticsParams& param, AnalyticsSDK sdk);
}  // namespace analytics_log
