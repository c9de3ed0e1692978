#pragma once
// The game's single entry to advertising: the splash ad, the banner, interstitials,
// rewarded videos and native ads. It applies the kit's rules and hands each request to
// the installed IAdsHandler:
//   - hide-all (in memory) suppresses every ad; a rewarded video then pays at once;
//   - ad-free (stored "IsAdFree") suppresses banner, interstitial and native ads only;
//   - an empty scene name makes a request a no-op (rewarded videos included);
//   - an interstitial is shown only when the handler says one is ready.
// Requests before Init (no handler) do nothing and readiness reads false.
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "kit/core/installed_handler.h"
#include "kit/ads/banner_pos.h"
#include "kit/ads/i_ads_handler.h"

class AdsInterVideoTipCanvas;
class GMGui;

class AdsManager {
 public:
  // Set by every rewarded-video request handed on; the game flow reads and clears it per
  // level, so no interstitial follows right after a rewarded video.
  static inline bool IsRewardVideoPlayed = false;

  // Installs the Android handler and calls its Init; adds the debug section in GM builds.
  static void Init();
  // Installs `handler` (tests and the development handler). With an `owner`, the handler
  // counts as gone once that object has been destroyed.
  static void SetHandler(IAdsHandler* handler, engine::Object* owner = nullptr);
  static IAdsHandler* Handler();
  static bool HasHandler() { return Handler() != nullptr; }

  static bool HideAllAds() { return hideAllAds; }
  static void SetHideAllAds(bool value);
  static bool IsAdFree();
  static void SetIsAdFree(bool value);
  static bool CanShowSplash();
  static void SetCanShowSplash(bool value);

  static void ShowSplash();
  static void ShowBanner(const std::string& adKey, const std::string& sceneId, BannerPos bannerPos = BannerPos::Bottom);
  static void HideBanner();
  static bool IsInterVideoReady();
  static bool IsRewardVideoReady();
  static bool IsNativeAdReady();
  // Answers whether the request was handed on (or, with tips, the notice shown).
  static bool ShowInterVideo(const std::string& adKey, const std::string& sceneId, bool showTips = false);
  // `adVideoCallback` is the reward: it runs once the video has been watched.
  static void ShowRewardVideo(const std::string& adKey, const std::string& sceneId, std::function<void()> adVideoCallback);
  // The same with an answer: `granted(true)` once watched; `granted(false)` at once when
  // no video could even be asked for (no handler, empty scene name). A video closed early
  // answers nothing.
  static void ShowRewardVideo(const std::string& adKey, const std::string& sceneId, std::function<void(bool)> granted);
  static void ShowNativeAd(const std::string& adKey, const std::string& sceneId, int x, int y, int width, int height);
  static void HideNativeAd();

  // The ads section of the debug panel.
  static void RegisterGMHelper(GMGui& gui);

  // What the facade was asked for, for checks and the debug panel.
  static inline int interstitialRequests = 0;
  static inline std::string lastInterstitialKey;

  static void Reset();

 private:
  static inline InstalledHandler<IAdsHandler> adsHandler;
  static inline bool hideAllAds = false;
  static inline engine::Ref<AdsInterVideoTipCanvas> adsInterVideoTipCanvas;
};
