#include "engine/core/log.h"
#include "kit/ads/i_ads_handler.h"

void RewardVideoState::OnRewardVideoWatched() {
  engine::Debug::Log("OnRewardVideoWatched");
  // Taken out first: the reward may ask for the next video.
  std::function<void()> reward = std::move(adVideoCallback_);
  adVideoCallback_ = nullptr;
  rewardVideoId_.clear();
  if (reward) reward();
}
