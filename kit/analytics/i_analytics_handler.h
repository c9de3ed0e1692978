/*
 * Lets AnalyticsManager drive different back ends, from a plain log to a native SDK, through one
 * set of calls. The manager does the checking for empty text, so an implementation that is called
 * directly can receive arguments the manager would have dropped. A level start, failure or win
 * made through the manager arrives as two calls, first the level report and then
 * OnUMengLevelEvent.
 */
#pragma once
// An analytics back end behind AnalyticsManager.
#include <string>

#include "kit/analytics/analytics_sdk.h"

class IAnalyticsHandler {
 public:
  virtual ~IAnalyticsHandler() = default;
  // AnalyticsManager::Init calls this after installing its handler, but SetHandler does not, so
  // whoever installs another handler must call it if that handler needs it.
  virtual void Init() = 0;
  virtual void Register(const std::string& accountId) = 0;
  virtual void Login(const std::string& accountId) = 0;
  virtual void Signin(int day) = 0;
  virtual void Guide(const std::string& stepId) = 0;
  virtual void OnUserLv(int lv) = 0;
  virtual void OnUnlockLevel(const std::string& levelId, const std::string& scene) = 0;
  virtual void OnLevelStart(const std::string& levelId, const std::string& scene) = 0;
  virtual void OnLevelGiveUp(const std::string& levelId, const std::string& scene) = 0;
  virtual void OnLevelFailed(const std::string& levelId, const std::string& scene) = 0;
  virtual void OnLevelWin(const std::string& levelId, const std::string& scene) = 0;
  virtual void OnUMengLevelEvent(const std::string& levelId, const std::string& levelStatus, bool rePlay) = 0;
  virtual void OnRVButtonShow(const std::string& sceneId) = 0;
  virtual void OnRVButtonClick(const std::string& sceneId) = 0;
  virtual void OnUMengGamePageEvent(const std::string& pageName, bool passive) = 0;
  // AnalyticsManager has no method for this report, so callers go through Handler() and must check
  // it for null themselves.
  virtual void OnUMengAdEvent(const std::string& adStatus, const std::string& adType, const std::string& sceneId) = 0;
  virtual void OnUMengSkinUnlockEvent(const std::string& skinType) = 0;
  virtual void OnCustomEvent(const std::string& eventId, AnalyticsSDK sdk) = 0;
  virtual void OnCustomEvent(const std::string& eventId, const std::string& key, const std::string& value,
                             AnalyticsSDK sdk) = 0;
  virtual void OnCustomEvent(const std::string& eventId, const AnalyticsParams* param, AnalyticsSDK sdk) = 0;
};
