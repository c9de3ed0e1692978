#pragma once
// The ads facade. With no ads handler installed nothing is shown: interstitials are not
// requested and rewarded videos are never granted; the rewarded-video flag is kept.
#include <functional>
#include <string>

class AdsManager {
 public:
  // True once a rewarded video was granted since the last level start with the transition.
  static inline bool IsRewardVideoPlayed = false;

  static bool HasHandler() { return false; }
  // Requests an interstitial with the placement key and scene; answers whether one was shown.
  static bool ShowInterVideo(const std::string& key, const std::string& scene, bool withTips = false);
  // Shows a rewarded video; `granted` runs with true when the player earned the reward.
  static void ShowRewardVideo(const std::string& key, const std::string& scene, std::function<void(bool)> granted);
  static bool IsRewardVideoReady() { return false; }
  static void ShowBanner(const std::string& key, const std::string& scene);
  static void HideBanner();

  // What the facade was asked for, for checks and the debug panel.
  static inline int interstitialRequests = 0;
  static inline std::string lastInterstitialKey;
  static void Reset();
};
