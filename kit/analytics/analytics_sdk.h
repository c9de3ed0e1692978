#pragma once
// The analytics service a custom event is meant for; the Android handler forwards
// parameterised custom events only for Default and UMeng.
#include <cstdint>
#include <map>
#include <string>

enum class AnalyticsSDK : std::int32_t { Default = 0, UMeng = 1, TrackingIO = 2, Adjust = 3, Firebase = 4, All = 5 };
using AnalyticsSdk = AnalyticsSDK;

const char* AnalyticsSDKName(AnalyticsSDK sdk);

// Text parameters of a custom event.
using AnalyticsParams = std::map<std::string, std::string>;
