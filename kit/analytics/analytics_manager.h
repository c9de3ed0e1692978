#pragma once
// The analytics facade. With no analytics handler installed every report does nothing.
#include <string>

enum class AnalyticsSdk { Default = 0 };

class AnalyticsManager {
 public:
  static bool HasHandler() { return false; }
  static void OnLevelStart(const std::string& level, const std::string& scene);
  static void OnLevelWin(const std::string& level, const std::string& scene);
  static void OnLevelFail(const std::string& level, const std::string& scene);
  static void OnCustomEvent(const std::string& eventId, const std::string& key, const std::string& value,
                            AnalyticsSdk sdk = AnalyticsSdk::Default);
  static void Guide(const std::string& step);
  static void OnGamePage(const std::string& page, bool passive);
  // A rewarded-video button was shown to the player, or pressed, for this ad scene.
  static void OnRVButtonShow(const std::string& sceneId);
  static void OnRVButtonClick(const std::string& sceneId);
};
