/*
 * Imitates an ads back end with random readiness answers and an overlay canvas that Init creates.
 * Showing and hiding go through canvas() and leave the screen alone while it is null, so Init has
 * to come first. A rewarded video's callback waits in rewardVideo_ until the overlay reports the
 * video watched.
 */
#include "kit/ads/ads_dummy_handler.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "kit/ads/ads_dummy_canvas.h"

using engine::Debug;

namespace {
bool Draw() { return engine::Random::Range(0, 2) == 1; }
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

void AdsDummyHandler::Init() {
  adsDummyCanvas = AdsDummyCanvas::Create();
  IsInitialized = true;
}

void AdsDummyHandler::ShowBanner(const std::string& sceneId, const std::string&, BannerPos bannerPos) {
  Debug::Log("ShowBanner " + sceneId + " " + BannerPosName(bannerPos));
  if (AdOverlayCanvas* c = canvas()) c->ShowBanner(bannerPos == BannerPos::Top, sceneId);
}

void AdsDummyHandler::HideBanner() {
  Debug::Log("HideBanner");
  if (AdOverlayCanvas* c = canvas()) c->HideBanner();
}

bool AdsDummyHandler::IsInterVideoReady() {
  // The log may say False although the caller is told true.
  Debug::Log(std::string("IsInterVideoReady ") + TrueFalse(Draw()));
  return true;  // whatever was drawn
}

void AdsDummyHandler::ShowInterVideo(const std::string& sceneId, const std::string&) {
  if (AdOverlayCanvas* c = canvas()) c->ShowInterstitial(sceneId);
}

bool AdsDummyHandler::IsRewardVideoReady() {
  // Drawn once and kept, so the log and the answer agree; two questions in a row may still get
  // different answers.
  const bool ready = Draw();
  Debug::Log(std::string("IsRewardVideoReady ") + TrueFalse(ready));
  return ready;
}

void AdsDummyHandler::ShowRewardVideo(const std::string& sceneId, const std::string&, std::function<void()> callback) {
  Debug::Log("ShowRewardVideo " + sceneId);
  // Stored before the overlay opens, so a claim finds its reward.
  rewardVideo_.Store(sceneId, std::move(callback));
  if (AdOverlayCanvas* c = canvas()) c->ShowRewardedVideo(sceneId);
}

bool AdsDummyHandler::IsNativeAdReady() {
  const bool ready = Draw();
  Debug::Log(std::string("IsNativeAdReady ") + TrueFalse(ready));
  return ready;
}

void AdsDummyHandler::ShowNativeAd(const std::string& sceneId, const std::string&, int x, int y, int width, int height) {
  Debug::Log("ShowNativeAd " + sceneId);
  if (AdOverlayCanvas* c = canvas()) c->ShowNativeAd(x, y, width, height);
}

void AdsDummyHandler::HideNativeAd() {
  Debug::Log("HideNativeAd");
  if (AdOverlayCanvas* c = canvas()) c->HideNativeAd();
}
