/*
 * Translates ad requests into static calls on one Java class, dropping the ad key on the way. The
 * class wrapper is shared and static, made by Init or by the first call that needs it. A rewarded
 * video is a round trip: ShowRewardVideo stores the reward and starts the video, and the message
 * registered in Awake later brings control back to run it.
 */
#include "kit/ads/ads_orvex_android_handler.h"

#include "engine/core/log.h"

using engine::Debug;

namespace {
constexpr const char* kSdkClass = "com.talvine.MainActivity";
// Asked as pages open: names past the short-string size are made once, not per question.
const std::string kIsFullScreenVideoReady = "IsFullScreenVideoReady";
const std::string kIsRewardVideoReady = "IsRewardVideoReady";
}  // namespace

void AdsOrvexAndroidHandler::Awake() {
  // The message text is ignored, so the reward that runs is the one stored last, whichever video
  // the message was sent for.
  RegisterMessage("OnRewardVideoWatched", [this](const std::string&) { OnRewardVideoWatched(); });
}

// Makes the wrapper on first use, so requests also work when Init has not run.
const engine::AndroidJavaClass& AdsOrvexAndroidHandler::Sdk() {
  if (!javaClass) javaClass.emplace(kSdkClass);
  return *javaClass;
}

// Replaces a wrapper that already exists, so a reference obtained from Sdk() must not be kept
// across this call.
void AdsOrvexAndroidHandler::Init() { javaClass.emplace(kSdkClass); }

void AdsOrvexAndroidHandler::ShowBanner(const std::string& sceneId, const std::string&, BannerPos bannerPos) {
  Debug::Log("AdsOrvexAndroidHandler ShowBanner", sceneId, " ", BannerPosName(bannerPos));
  Sdk().CallStatic("ShowBanner", sceneId, BannerPosName(bannerPos));
}

void AdsOrvexAndroidHandler::HideBanner() {
  Debug::Log("AdsOrvexAndroidHandler HideBanner");
  Sdk().CallStatic("HideBanner");
}

bool AdsOrvexAndroidHandler::IsInterVideoReady() {
  Debug::Log("AdsOrvexAndroidHandler IsInterVideoReady");
  return Sdk().CallStatic<bool>(kIsFullScreenVideoReady);
}

// The SDK's term for an interstitial is a full-screen video, both here and in the readiness
// question.
void AdsOrvexAndroidHandler::ShowInterVideo(const std::string& sceneId, const std::string&) {
  Debug::Log("AdsOrvexAndroidHandler ShowInterVideo " + sceneId);
  Sdk().CallStatic("ShowFullScreenVideo", sceneId);
}

bool AdsOrvexAndroidHandler::IsRewardVideoReady() {
  // Asked before logging, unlike the other readiness questions, because the log line contains the
  // answer.
  const bool ready = Sdk().CallStatic<bool>(kIsRewardVideoReady);
  Debug::Log("AdsOrvexAndroidHandler IsRewardVideoReady ", ready ? "True" : "False");
  return ready;
}

void AdsOrvexAndroidHandler::ShowRewardVideo(const std::string& sceneId, const std::string&,
                                             std::function<void()> callback) {
  // The SDK's own switch: when off, the request is dropped without a trace.
  if (!Sdk().CallStatic<bool>("IsRewardVideoSwitchON")) return;
  Debug::Log("AdsOrvexAndroidHandler ShowRewardVideo " + sceneId);
  // Stored before the SDK is called, so the reward is in place however soon the watched message
  // arrives. The switch check above comes earlier still, so a dropped request leaves a previously
  // stored reward untouched.
  rewardVideo_.Store(sceneId, std::move(callback));
  Sdk().CallStatic("ShowRewardVideo", sceneId);
}

bool AdsOrvexAndroidHandler::IsNativeAdReady() {
  Debug::Log("AdsOrvexAndroidHandler IsNativeAdReady");
  return Sdk().CallStatic<bool>("IsNativeAdReady");
}

void AdsOrvexAndroidHandler::ShowNativeAd(const std::string& sceneId, const std::string&, int x, int y, int width,
                                          int height) {
  Debug::Log("AdsOrvexAndroidHandler ShowNativeAd");
  Sdk().CallStatic("ShowNativeAd", sceneId, x, y, width, height);
}

void AdsOrvexAndroidHandler::HideNativeAd() {
  Debug::Log("AdsOrvexAndroidHandler HideNativeAd");
  Sdk().CallStatic("HideNativeAd");
}
