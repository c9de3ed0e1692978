#pragma once
// An ads back end behind AdsManager. Handlers take the scene name first, the manager the
// ad key first; the key reaches the handler but goes no further.
#include <functional>
#include <string>

#include "kit/ads/banner_pos.h"

class IAdsHandler {
 public:
  virtual ~IAdsHandler() = default;
  virtual const std::string& RewardVideoId() const = 0;
  virtual void SetRewardVideoId(const std::string& id) = 0;
  virtual void Init() = 0;
  virtual void ShowSplash() = 0;
  virtual void ShowBanner(const std::string& sceneId, const std::string& adKey, BannerPos bannerPos) = 0;
  virtual void HideBanner() = 0;
  virtual bool IsInterVideoReady() = 0;
  virtual void ShowInterVideo(const std::string& sceneId, const std::string& adKey) = 0;
  virtual bool IsRewardVideoReady() = 0;
  virtual void ShowRewardVideo(const std::string& sceneId, const std::string& adKey, std::function<void()> callback) = 0;
  virtual bool IsNativeAdReady() = 0;
  virtual void ShowNativeAd(const std::string& sceneId, const std::string& adKey, int x, int y, int width, int height) = 0;
  virtual void HideNativeAd() = 0;
};

// The rewarded video under way, as both handlers keep it: its scene and the reward to run
// once it has been watched. A second request replaces the first; a video closed early
// never runs it.
class RewardVideoState {
 public:
  const std::string& RewardVideoId() const { return rewardVideoId_; }
  void SetRewardVideoId(const std::string& id) { rewardVideoId_ = id; }
  void Store(const std::string& sceneId, std::function<void()> callback) {
    rewardVideoId_ = sceneId;
    adVideoCallback_ = std::move(callback);
  }
  bool HasCallback() const { return static_cast<bool>(adVideoCallback_); }
  // Logs "OnRewardVideoWatched", runs the stored reward once and forgets the video.
  void OnRewardVideoWatched();

 private:
  std::string rewardVideoId_;
  std::function<void()> adVideoCallback_;
};
