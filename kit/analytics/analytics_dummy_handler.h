/*
 * Stands in for the Android handler when it is passed to AnalyticsManager::SetHandler. Overrides
 * with an empty body swallow their report without a trace, and the others write to the log. It
 * declares no fields and its Init does nothing, so reports work whether or not Init was called.
 */
#pragma once
// The development analytics handler: one log line per report, nothing sent.
#include "kit/analytics/i_analytics_handler.h"
#include "kit/core/singleton.h"

class AnalyticsDummyHandler : public Singleton<AnalyticsDummyHandler>, public IAnalyticsHandler {
 public:
  void Init() override {}
  void Register(const std::string&) override {}
  void Login(const std::string&) override {}
  void Signin(int day) override;
  void Guide(const std::string& stepId) override;
  void OnUserLv(int lv) override;
  void OnUnlockLevel(const std::string& levelId, const std::string& scene) override;
  void OnLevelStart(const std::string& levelId, const std::string& scene) override;
  void OnLevelGiveUp(const std::string& levelId, const std::string& scene) override;
  void OnLevelFailed(const std::string& levelId, const std::string& scene) override;
  void OnLevelWin(const std::string& levelId, const std::string& scene) override;
  // Empty, so the parameter event that AnalyticsManager sends after a level start, failure or win
  // adds no second line: a win logs "OnLevelWin" only.
  void OnUMengLevelEvent(const std::string&, const std::string&, bool) override {}
  void OnRVButtonShow(const std::string& sceneId) override;
  void OnRVButtonClick(const std::string& sceneId) override;
  void OnUMengGamePageEvent(const std::string&, bool) override {}
  void OnUMengAdEvent(const std::string&, const std::string&, const std::string&) override {}
  void OnUMengSkinUnlockEvent(const std::string& skinType) override;
  void OnCustomEvent(const std::string& eventId, AnalyticsSDK sdk) override;
  void OnCustomEvent(const std::string& eventId, const std::string& key, const std::string& value,
                     AnalyticsSDK sdk) override;
  void OnCustomEvent(const std::string& eventId, const AnalyticsParams* param, AnalyticsSDK sdk) override;
};
