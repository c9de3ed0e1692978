#include "kit/analytics/analytics_manager.h"

void AnalyticsManager::OnLevelStart(const std::string&, const std::string&) {}
void AnalyticsManager::OnLevelWin(const std::string&, const std::string&) {}
void AnalyticsManager::OnLevelFail(const std::string&, const std::string&) {}
void AnalyticsManager::OnCustomEvent(const std::string&, const std::string&, const std::string&, AnalyticsSdk) {}
void AnalyticsManager::Guide(const std::string&) {}
void AnalyticsManager::OnGamePage(const std::string&, bool) {}
void AnalyticsManager::OnRVButtonShow(const std::string&) {}
void AnalyticsManager::OnRVButtonClick(const std::string&) {}
