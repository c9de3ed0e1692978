#include "kit/analytics/analytics_orvex_android_handler.h"

#include "engine/core/log.h"
#include "kit/analytics/analytics_log_lines.h"
#include "kit/core/android_utils.h"

using engine::Debug;

namespace {
constexpr const char* kSdkClass = "com.talvine.MainActivity";
bool Forwarded(AnalyticsSDK sdk) { return sdk == AnalyticsSDK::Default || sdk == AnalyticsSDK::UMeng; }
}  // namespace

const engine::AndroidJavaClass& AnalyticsOrvexAndroidHandler::Sdk() {
  if (!javaClass) javaClass.emplace(kSdkClass);
  return *javaClass;
}

void AnalyticsOrvexAndroidHandler::Init() { javaClass.emplace(kSdkClass); }

void AnalyticsOrvexAndroidHandler::Signin(int day) { ParameterEvent("signin", "signin", "sign_" + std::to_string(day)); }
void AnalyticsOrvexAndroidHandler::Guide(const std::string& stepId) { ParameterEvent("guide", "guide", "guide_" + stepId); }
void AnalyticsOrvexAndroidHandler::OnUserLv(int lv) { Debug::Log("OnUserLv " + std::to_string(lv)); }

void AnalyticsOrvexAndroidHandler::OnUnlockLevel(const std::string& levelId, const std::string&) {
  Debug::Log("OnUnlockLevel " + levelId);
  Sdk().CallStatic("OnUnlockLevel", levelId);
}
void AnalyticsOrvexAndroidHandler::OnLevelStart(const std::string& levelId, const std::string& scene) {
  Debug::Log(analytics_log::Level("OnLevelStart", levelId, scene));
  Sdk().CallStatic("OnLevelStart", levelId, scene);
}
void AnalyticsOrvexAndroidHandler::OnLevelGiveUp(const std::string& levelId, const std::string& scene) {
  Debug::Log(analytics_log::Level("OnLevelGiveUp", levelId, scene));
  Sdk().CallStatic("OnLevelGiveUp", levelId);
}
void AnalyticsOrvexAndroidHandler::OnLevelFailed(const std::string& levelId, const std::string& scene) {
  Debug::Log(analytics_log::Level("OnLevelFailed", levelId, scene));
  Sdk().CallStatic("OnLevelFailed", levelId);
}
void AnalyticsOrvexAndroidHandler::OnLevelWin(const std::string& levelId, const std::string& scene) {
  Debug::Log(analytics_log::Level("OnLevelWin", levelId, scene));
  Sdk().CallStatic("OnLevelFinish", levelId);
}
void AnalyticsOrvexAndroidHandler::OnUMengLevelEvent(const std::string& levelId, const std::string& levelStatus,
                                                     bool rePlay) {
  ParameterEvent("level_Analytics", "level", "level_" + levelId + "_" + levelStatus + "_" + (rePlay ? "0" : "1"));
}
// The show report carries "clickBtn_" and the click report "showPage_", as the
// dashboards built on these events expect.
void AnalyticsOrvexAndroidHandler::OnRVButtonShow(const std::string& sceneId) {
  ParameterEvent("rewardAdPage_Analytics", "rewardAdPage", "clickBtn_" + sceneId);
}
void AnalyticsOrvexAndroidHandler::OnRVButtonClick(const std::string& sceneId) {
  ParameterEvent("rewardAdPage_Analytics", "rewardAdPage", "showPage_" + sceneId);
}
void AnalyticsOrvexAndroidHandler::OnUMengGamePageEvent(const std::string& pageName, bool passive) {
  ParameterEvent("gamePage_Analytics", "gamePage_Analytics", pageName + "_" + (passive ? "game" : "user"));
}
void AnalyticsOrvexAndroidHandler::OnUMengAdEvent(const std::string& adStatus, const std::string& adType,
                                                  const std::string& sceneId) {
  ParameterEvent("ad_Analytics", "ad", adStatus + "_" + adType + "_" + sceneId);
}
void AnalyticsOrvexAndroidHandler::OnUMengSkinUnlockEvent(const std::string& skinType) {
  ParameterEvent("skin", "skin", "skin_" + skinType + "_click");
}

void AnalyticsOrvexAndroidHandler::OnCustomEvent(const std::string& eventId, AnalyticsSDK sdk) {
  Debug::Log(analytics_log::CustomEvent(eventId, sdk));
  Sdk().CallStatic("CustomEvent", eventId);
}

void AnalyticsOrvexAndroidHandler::OnCustomEvent(const std::string& eventId, const std::string& key,
                                                 const std::string& value, AnalyticsSDK sdk) {
  if (!Forwarded(sdk)) return;
  Debug::Log(analytics_log::CustomEvent(eventId, key, value, sdk));
  const AnalyticsParams one{{key, value}};
  Sdk().CallStatic("CustomEventWithParams", eventId, AndroidUtils::ToAndroidMap(&one));
}

void AnalyticsOrvexAndroidHandler::OnCustomEvent(const std::string& eventId, const AnalyticsParams* param,
                                                 AnalyticsSDK sdk) {
  if (!Forwarded(sdk) || !param) return;
  Debug::Log(analytics_log::CustomEvent(eventId, *param, sdk));
  Sdk().CallStatic("CustomEventWithParams", eventId, AndroidUtils::ToAndroidMap(param));
}
