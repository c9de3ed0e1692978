#pragma once
// The ads handler that calls the maker's native SDK ("com.talvine.MainActivity"). Each
// operation writes its log line, then calls the SDK. The SDK answers a fully watched
// rewarded video with the message "OnRewardVideoWatched" to this handler's scene object
// (named "AdsOrvexAndroidHandler"), which runs the stored reward.
#include <optional>

#include "engine/android/android_java_class.h"
#include "kit/ads/i_ads_handler.h"
#include "kit/core/singleton.h"

class AdsOrvexAndroidHandler : public Singleton<AdsOrvexAndroidHandler>, public IAdsHandler {
 public:
  const std::string& RewardVideoId() const override { return rewardVideo_.RewardVideoId(); }
  void SetRewardVideoId(const std::string& id) override { rewardVideo_.SetRewardVideoId(id); }
  void Init() override;
  void ShowSplash() override {}
  void ShowBanner(const std::string& sceneId, const std::string& adKey, BannerPos bannerPos) override;
  void HideBanner() override;
  bool IsInterVideoReady() override;
  void ShowInterVideo(const std::string& sceneId, const std::string& adKey) override;
  bool IsRewardVideoReady() override;
  void ShowRewardVideo(const std::string& sceneId, const std::string& adKey, std::function<void()> callback) override;
  bool IsNativeAdReady() override;
  void ShowNativeAd(const std::string& sceneId, const std::string& adKey, int x, int y, int width, int height) override;
  void HideNativeAd() override;

  void OnRewardVideoWatched() { rewardVideo_.OnRewardVideoWatched(); }
  bool HasRewardCallback() const { return rewardVideo_.HasCallback(); }

  void Awake() override;

 private:
  static const engine::AndroidJavaClass& Sdk();
  static inline std::optional<engine::AndroidJavaClass> javaClass;
  RewardVideoState rewardVideo_;
};
