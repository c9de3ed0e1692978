/*
 * Turns the reports defined here into engine log lines and sends nothing on. Plain reports join
 * their name and argument on the spot, while most level reports and the custom events take their
 * text from analytics_log, which the Android handler uses too, so both print those events in the
 * same form. Nothing is kept between calls, so a report never depends on an earlier one.
 */
#include "kit/analytics/analytics_dummy_handler.h"

#include "engine/core/log.h"
#include "kit/analytics/analytics_log_lines.h"

using engine::Debug;

void AnalyticsDummyHandler::Signin(int day) { Debug::Log("Signin " + std::to_string(day)); }
void AnalyticsDummyHandler::Guide(const std::string& stepId) { Debug::Log("Guide " + stepId); }
void AnalyticsDummyHandler::OnUserLv(int lv) { Debug::Log("OnUserLv " + std::to_string(lv)); }
// The scene is left unnamed and does not reach the log: level "3" gives "OnUnlockLevel 3" whatever
// scene was passed.
void AnalyticsDummyHandler::OnUnlockLevel(const std::string& levelId, const std::string&) {
  Debug::Log("OnUnlockLevel " + levelId);
}
void AnalyticsDummyHandler::OnLevelStart(const std::string& levelId, const std::string& scene) {
  Debug::Log(analytics_log::Level("OnLevelStart", levelId, scene));
}
void AnalyticsDummyHandler::OnLevelGiveUp(const std::string& levelId, const std::string& scene) {
  Debug::Log(analytics_log::Level("OnLevelGiveUp", levelId, scene));
}
void AnalyticsDummyHandler::OnLevelFailed(const std::string& levelId, const std::string& scene) {
  Debug::Log(analytics_log::Level("OnLevelFailed", levelId, scene));
}
void AnalyticsDummyHandler::OnLevelWin(const std::string& levelId, const std::string& scene) {
  Debug::Log(analytics_log::Level("OnLevelWin", levelId, scene));
}
void AnalyticsDummyHandler::OnRVButtonShow(const std::string& sceneId) { Debug::Log("OnRVButtonShow " + sceneId); }
void AnalyticsDummyHandler::OnRVButtonClick(const std::string& sceneId) { Debug::Log("OnRVButtonClick " + sceneId); }
void AnalyticsDummyHandler::OnUMengSkinUnlockEvent(const std::string& skinType) {
  Debug::Log("OnUMengSkinUnlockEvent " + skinType);
}
// The sdk is printed but never used as a filter, so an event meant for Adjust still shows up here.
void AnalyticsDummyHandler::OnCustomEvent(const std::string& eventId, AnalyticsSDK sdk) {
  Debug::Log(analytics_log::CustomEvent(eventId, sdk));
}
void AnalyticsDummyHandler::OnCustomEvent(const std::string& eventId, const std::string& key, const std::string& value,
                                          AnalyticsSDK sdk) {
  Debug::Log(analytics_log::CustomEvent(eventId, key, value, sdk));
}
// A null param logs nothing, not even the event id. An empty map is logged if it gets this far,
// though AnalyticsManager drops it earlier.
void AnalyticsDummyHandler::OnCustomEvent(const std::string& eventId, const AnalyticsParams* param, AnalyticsSDK sdk) {
  if (param) Debug::Log(analytics_log::CustomEvent(eventId, *param, sdk));
}
