/*
 * Polls the ads manager for a rewarded video and mirrors the answer in two icons and the button's
 * interactable state. Enabling the object checks at once. After that Update repeats the check only
 * while no video is ready, so a ready answer holds until a click or the next enable.
 */
#include "kit/ads/ad_button.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "kit/ads/ads_manager.h"
#include "kit/analytics/analytics_manager.h"

namespace {
void Show(engine::Image* image, bool shown) {
  if (image) image->gameObject()->SetActive(shown);
}
}  // namespace

void AdButton::Awake() {
  std::vector<engine::Image*> images;
  gameObject()->GetComponentsInChildren(images, true);
  for (engine::Image* image : images) {
    if (image->gameObject()->name == "adIcon") adIcon = image;
    if (image->gameObject()->name == "loadingIcon") loadingIcon = image;
  }
  button_ = GetComponent<engine::Button>();
  if (button_) button_->onClick.AddListener([this] { OnClick(); });
}

void AdButton::OnEnable() {
  // Forgetting the earlier answer lets polling start again even if ads are switched on only later.
  isVideoReady = false;
  if (adEnabled_) CheckVideoState();
}

void AdButton::Update() {
  // After a check at 10.0 s the next one falls in the first update at or after 13.0 s.
  if (adEnabled_ && !isVideoReady && engine::Time::realtimeSinceStartup - lastCheckTime >= checkInterval)
    CheckVideoState();
}

void AdButton::CheckVideoState() {
  lastCheckTime = engine::Time::realtimeSinceStartup;
  isVideoReady = AdsManager::IsRewardVideoReady();
  Show(adIcon, isVideoReady);
  Show(loadingIcon, !isVideoReady);
  if (button_) button_->SetInteractable(isVideoReady);
  // Polling stops once the flag is true, so it reports one showing per ready spell, not one every
  // 3 s.
  if (isVideoReady) Report(false);
}

void AdButton::OnClick() {
  if (!adEnabled_) return;
  // The wait restarts at the click, so Update asks again no sooner than 3 s later.
  lastCheckTime = engine::Time::realtimeSinceStartup;
  Show(adIcon, false);
  Show(loadingIcon, true);
  if (button_) button_->SetInteractable(false);
  isVideoReady = false;
  Report(true);
}

void AdButton::Report(bool click) {
  if (AdSceneId.empty()) {
    engine::Debug::LogWarning("Ad Scene Id is NONE.");
    return;
  }
  if (click) AnalyticsManager::OnRVButtonClick(AdSceneId);
  else AnalyticsManager::OnRVButtonShow(AdSceneId);
}

void AdButton::SetAdEnabled(bool value) {
  adEnabled_ = value;
  Show(adIcon, value);
  Show(loadingIcon, value);
}
