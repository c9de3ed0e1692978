#pragma once
// A fake ad network for the page tests: rewarded videos that are always ready and pay only
// when the test says the video was watched to its end; the banner's state.
#include <functional>
#include <string>

#include "kit/ads/i_ads_handler.h"

namespace boardtest {

// Rewarded videos that are always ready and pay only when the test says the video was
// watched to its end.
class VideoAds : public IAdsHandler {
 public:
  std::function<void()> reward;
  bool bannerShown = false;
  std::string lastBanner;
  int videos = 0;
  const std::string& RewardVideoId() const override { return id_; }
  void SetRewardVideoId(const std::string& id) override { id_ = id; }
  void Init() override {}
  void ShowSplash() override {}
  void ShowBanner(const std::string& sceneId, const std::string&, BannerPos) override {
    bannerShown = true;
    lastBanner = sceneId;
  }
  void HideBanner() override { bannerShown = false; }
  bool IsInterVideoReady() override { return false; }
  void ShowInterVideo(const std::string&, const std::string&) override {}
  bool IsRewardVideoReady() override { return true; }
  void ShowRewardVideo(const std::string& sceneId, const std::string&, std::function<void()> callback) override {
    id_ = sceneId;
    reward = std::move(callback);
    ++videos;
  }
  bool IsNativeAdReady() override { return false; }
  void ShowNativeAd(const std::string&, const std::string&, int, int, int, int) override {}
  void HideNativeAd() override {}

 private:
  std::string id_;
};

}  // namespace boardtest
