/*
 * Checks every show request except the splash against the hide-all and scene rules, then passes it
 * to whatever handler the slot holds at that moment. The handler is looked up anew per call,
 * because its owner may have been destroyed since the last one. The ad-free and splash flags go
 * through GameSettingsPrefs, while hide-all, the counters and the notice canvas are static members
 * that Reset puts back.
 */
#include "kit/ads/ads_manager.h"

#include "engine/core/static_resets.h"
#include "kit/ads/ads_inter_video_tip_canvas.h"
#include "kit/ads/ads_orvex_android_handler.h"
#include "kit/core/game_settings_prefs.h"
#include "kit/core/gm_manager.h"
#include "kit/core/lumakit_manager.h"

UNPARK_STATIC_RESET(AdsManager, &AdsManager::Reset);

namespace {
constexpr const char* kIsAdFree = "IsAdFree";
constexpr const char* kCanShowSplash = "CanShowSplash";
const char* OnOff(bool b) { return b ? "True" : "False"; }
}  // namespace

void AdsManager::Init() {
  AdsOrvexAndroidHandler* handler = AdsOrvexAndroidHandler::Instance();
  // The same object goes in as interface and as owner, so the slot stops handing it out once the
  // object is destroyed.
  SetHandler(handler, handler);
  if (handler) handler->Init();
  const BuildConfig* build = LumakitManager::BuildConfig();
  if (build && build->GMEnabled()) GMManager::AddSection("AdsManager", [](GMGui& gui) { RegisterGMHelper(gui); });
  IsRewardVideoPlayed = false;
}

void AdsManager::SetHandler(IAdsHandler* handler, engine::Object* owner) { adsHandler.Set(handler, owner); }

IAdsHandler* AdsManager::Handler() { return adsHandler.Get(); }

// Blocking later requests would leave a banner already on screen, so it is taken down here.
// Switching back to false does not bring it back; that takes a new ShowBanner.
void AdsManager::SetHideAllAds(bool value) {
  hideAllAds = value;
  if (value) HideBanner();
}

bool AdsManager::IsAdFree() { return GameSettingsPrefs::GetBool(kIsAdFree, false); }

void AdsManager::SetIsAdFree(bool value) {
  GameSettingsPrefs::SetBool(kIsAdFree, value);
  if (value) HideBanner();
}

bool AdsManager::CanShowSplash() { return GameSettingsPrefs::GetBool(kCanShowSplash, false); }
void AdsManager::SetCanShowSplash(bool value) { GameSettingsPrefs::SetBool(kCanShowSplash, value); }

void AdsManager::ShowSplash() {
  // The very first start shows no splash ad.
  if (!CanShowSplash()) {
    // Only the first call stops here; a second one, even in the same run, reaches the handler.
    SetCanShowSplash(true);
    return;
  }
  if (IAdsHandler* h = Handler()) h->ShowSplash();
}

void AdsManager::ShowBanner(const std::string& adKey, const std::string& sceneId, BannerPos bannerPos) {
  if (hideAllAds || IsAdFree() || sceneId.empty()) return;
  // The two strings change places here. Both have the same type, so the compiler would not notice
  // a mix-up.
  if (IAdsHandler* h = Handler()) h->ShowBanner(sceneId, adKey, bannerPos);
}

void AdsManager::HideBanner() {
  if (IAdsHandler* h = Handler()) h->HideBanner();
}

bool AdsManager::IsInterVideoReady() {
  IAdsHandler* h = Handler();
  return h && h->IsInterVideoReady();
}

bool AdsManager::IsRewardVideoReady() {
  IAdsHandler* h = Handler();
  return h && h->IsRewardVideoReady();
}

bool AdsManager::IsNativeAdReady() {
  IAdsHandler* h = Handler();
  return h && h->IsNativeAdReady();
}

bool AdsManager::ShowInterVideo(const std::string& adKey, const std::string& sceneId, bool showTips) {
  // Counted before the checks, so refused requests show up too: with ad-free on, a first call
  // returns false yet leaves the count at 1 and its key recorded.
  ++interstitialRequests;
  lastInterstitialKey = adKey;
  // Readiness comes last because it may call into the SDK. A true answer also implies a handler,
  // which is why the direct path below uses Handler() without a null check.
  if (hideAllAds || IsAdFree() || sceneId.empty() || !IsInterVideoReady()) return false;
  if (!showTips) {
    Handler()->ShowInterVideo(sceneId, adKey);
    return true;
  }
  if (!adsInterVideoTipCanvas.Get()) adsInterVideoTipCanvas = AdsInterVideoTipCanvas::Create();
  AdsInterVideoTipCanvas* tip = adsInterVideoTipCanvas.Get();
  if (!tip) return false;
  // The action runs about a second later, so it holds copies of both strings and looks the handler
  // up again.
  tip->Show([adKey, sceneId] {
    if (IAdsHandler* h = Handler()) h->ShowInterVideo(sceneId, adKey);
  });
  return true;
}

void AdsManager::ShowRewardVideo(const std::string& adKey, const std::string& sceneId,
                                 std::function<void()> adVideoCallback) {
  if (hideAllAds) {
    if (adVideoCallback) adVideoCallback();
    return;
  }
  if (sceneId.empty()) return;
  if (IAdsHandler* h = Handler()) h->ShowRewardVideo(sceneId, adKey, std::move(adVideoCallback));
  IsRewardVideoPlayed = true;
}

void AdsManager::ShowRewardVideo(const std::string& adKey, const std::string& sceneId,
                                 std::function<void(bool)> granted) {
  // Worked out before the call, since a reward paid at once could change hideAllAds. With hide-all
  // on and an empty scene name, askable is true and the caller hears only granted(true); with
  // hide-all off, the same call hears only granted(false).
  const bool askable = hideAllAds || (!sceneId.empty() && HasHandler());
  std::function<void()> reward;
  // An empty `granted` leaves `reward` empty as well, so the callback checks further on still
  // work; a wrapper around it would throw when run.
  if (granted) reward = [granted] { granted(true); };
  ShowRewardVideo(adKey, sceneId, std::move(reward));
  if (!askable && granted) granted(false);
}

void AdsManager::ShowNativeAd(const std::string& adKey, const std::string& sceneId, int x, int y, int width, int height) {
  if (hideAllAds || IsAdFree() || sceneId.empty()) return;
  if (IAdsHandler* h = Handler()) h->ShowNativeAd(sceneId, adKey, x, y, width, height);
}

void AdsManager::HideNativeAd() {
  if (IAdsHandler* h = Handler()) h->HideNativeAd();
}

// The labels are drawn before the buttons act, so a toggle shows in them at the next draw. The
// first button changes the stored flag, the second only the one in memory.
void AdsManager::RegisterGMHelper(GMGui& gui) {
  gui.Space(10);
  gui.Label(std::string("去除激励之外的广告:  ") + OnOff(IsAdFree()));
  gui.Label(std::string("去除所有广告: ") + OnOff(hideAllAds));
  gui.Space(5);
  if (gui.Button("开/关 激励之外的广告")) SetIsAdFree(!IsAdFree());
  gui.Space(5);
  if (gui.Button("开/关 所有广告")) SetHideAllAds(!hideAllAds);
  gui.Space(10);
}

// The stored ad-free and splash flags are left as they are.
void AdsManager::Reset() {
  IsRewardVideoPlayed = false;
  interstitialRequests = 0;
  lastInterstitialKey.clear();
  adsHandler.Set(nullptr);
  hideAllAds = false;
  adsInterVideoTipCanvas = nullptr;
}
