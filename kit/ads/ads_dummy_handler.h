#pragma once
// The development ads handler: imitates ads with a canvas of its own (AdsDummyCanvas), so
// the game runs without the SDK. Readiness is drawn at random (the interstitial answers
// ready whatever was drawn); the splash ad is nothing.
#include "engine/core/object.h"
#include "kit/ads/i_ads_handler.h"
#include "kit/core/singleton.h"
#include "kit/native/ad_overlay_canvas.h"

class AdsDummyHandler : public Singleton<AdsDummyHandler>, public IAdsHandler {
 public:
  bool IsInitialized = false;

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
  AdOverlayCanvas* canvas() const { return adsDummyCanvas.Get(); }

 private:
  engine::Ref<AdOverlayCanvas> adsDummyCanvas;
  RewardVideoState rewardVideo_;
};
