#pragma once
// The game's single entry to usage statistics. Incomplete reports (an empty level id,
// scene id, page name, skin type or event id; a custom event with an empty key or value,
// or without parameters) are dropped; the rest go to the installed IAnalyticsHandler.
// Level start, failure and win also send the level parameter event ("start", "failed",
// "success"). Before Init (no handler) every report does nothing.
#include <string>

#include "engine/core/object.h"
#include "kit/core/installed_handler.h"
#include "kit/analytics/analytics_sdk.h"
#include "kit/analytics/i_analytics_handler.h"

class AnalyticsManager {
 public:
  // Installs the Android handler and calls its Init.
  static void Init();
  static void SetHandler(IAnalyticsHandler* handler, engine::Object* owner = nullptr);
  static IAnalyticsHandler* Handler();
  static bool HasHandler() { return Handler() != nullptr; }
  static void Reset();

  static void Register(const std::string& accountId = "");
  static void Login(const std::string& accountId = "");
  static void Signin(int day);
  static void Guide(const std::string& stepId);
  static void OnUserLv(int lv);
  static void OnUnlockLevel(const std::string& levelId, const std::string& scene = "");
  static void OnLevelGiveUp(const std::string& levelId, const std::string& scene = "");
  static void OnLevelStart(const std::string& levelId, const std::string& scene = "");
  static void OnLevelFailed(const std::string& levelId, const std::string& scene = "");
  static void OnLevelWin(const std::string& levelId, const std::string& scene = "");
  static void OnUMengLevelEvent(const std::string& levelId, const std::string& levelStatus, bool rePlay);
  static void OnRVButtonShow(const std::string& sceneId);
  static void OnRVButtonClick(const std::string& sceneId);
  static void OnUMengGamePageEvent(const std::string& pageName, bool passive);
  static void OnUMengSkinUnlockEvent(const std::string& skinType);
  static void OnCustomEvent(const std::string& eventId, AnalyticsSDK sdk = AnalyticsSDK::Default);
  static void OnCustomEvent(const std::string& eventId, const std::string& key, const std::string& value,
                            AnalyticsSDK sdk = AnalyticsSDK::Default);
  static void OnCustomEvent(const std::string& eventId, const AnalyticsParams* param,
                            AnalyticsSDK sdk = AnalyticsSDK::Default);

  // Earlier names of two reports, kept for their callers.
  static void OnLevelFail(const std::string& levelId, const std::string& scene) { OnLevelFailed(levelId, scene); }
  static void OnGamePage(const std::string& pageName, bool passive) { OnUMengGamePageEvent(pageName, passive); }

 private:
  static inline InstalledHandler<IAnalyticsHandler> analyticsHandler;
};
