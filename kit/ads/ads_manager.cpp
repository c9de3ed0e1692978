#include "kit/ads/ads_manager.h"

void AdsManager::Reset() {
  IsRewardVideoPlayed = false;
  interstitialRequests = 0;
  lastInterstitialKey.clear();
}

bool AdsManager::ShowInterVideo(const std::string& key, const std::string& scene, bool withTips) {
  (void)scene;
  (void)withTips;
  ++interstitialRequests;
  lastInterstitialKey = key;
  return false;  // no handler: nothing to show
}

void AdsManager::ShowRewardVideo(const std::string& key, const std::string& scene, std::function<void(bool)> granted) {
  (void)key;
  (void)scene;
  if (granted) granted(false);
}

void AdsManager::ShowBanner(const std::string& key, const std::string& scene) {
  (void)key;
  (void)scene;
}

void AdsManager::HideBanner() {}
