/*
 * Answers the game's static Java calls on a desktop. CallStatic journals the call, then Answer
 * compares the method name and returns a configured value, drives the ad overlay, looks up a
 * remote value or handles quitting. An empty JavaValue stands for a handled call with nothing to
 * return, while nullopt means the name is not handled here. Install has to run before Current can
 * find an emulator. The overlay is built by the first call that needs it, so the hiding calls look
 * for an existing one instead.
 */
#include "kit/native/sdk_emulator.h"

#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/json_number.h"
#include "engine/core/log.h"

using engine::Debug;
using engine::JavaArg;
using engine::JavaArgs;
using engine::JavaValue;
using engine::Str;

namespace {
// Weak, so this reference never keeps an emulator alive; once its last owner lets go, lock() gives
// null and Current returns nullptr.
std::weak_ptr<SdkEmulator> current;

// A null from JavaArg becomes the empty string, so callers need no check of their own: ShowBanner
// reads it as "not Top", and Remote looks it up like any other key.
std::string TextArg(JavaArgs args, size_t i) {
  const std::string* s = JavaArg<std::string>(args, i);
  return s ? *s : std::string();
}
int IntArg(JavaArgs args, size_t i) {
  const int* v = JavaArg<int>(args, i);
  return v ? *v : 0;
}
}  // namespace

std::shared_ptr<SdkEmulator> SdkEmulator::Install(const std::string& dataDir) {
  auto sdk = std::make_shared<SdkEmulator>(SdkEmulatorConfig::Load(dataDir));
  // Opened before the class is registered, so the first call that arrives over the bridge can
  // already be recorded.
  if (!dataDir.empty()) sdk->journal_.Open((std::filesystem::path(dataDir) / kJournalFile).string());
  engine::AndroidBridge::RegisterClass(kClassName, sdk);
  current = sdk;
  return sdk;
}

// Both conditions must hold: the emulator is still alive, and the bridge still has this same
// object under kClassName. If another implementation has taken the name, the answer is nullptr
// even while the old emulator lives on. The raw pointer does not extend its lifetime.
SdkEmulator* SdkEmulator::Current() {
  auto sdk = current.lock();
  if (!sdk || engine::AndroidBridge::FindClass(kClassName) != sdk) return nullptr;
  return sdk.get();
}

SdkEmulator::SdkEmulator(SdkEmulatorConfig config) : config_(std::move(config)) {}

// Reuses the overlay while overlay_ still resolves and builds another one otherwise, so ask again
// at each use instead of holding on to the pointer.
AdOverlayCanvas* SdkEmulator::Overlay() {
  if (AdOverlayCanvas* o = overlay_.Get()) return o;
  engine::GameObject* go = engine::GameObject::Create("SdkAdOverlay");
  go->SetActive(false);  // built whole before it wakes, as a template would be
  AdOverlayCanvas* overlay = BuildAdOverlayCanvas(*go, "SDK");
  // The countdowns are copied at build time; a later change made through config() reaches only an
  // overlay built after it.
  overlay->interstitialSeconds = config_.interstitialSeconds;
  overlay->rewardedVideoSeconds = config_.rewardVideoSeconds;
  // A phone's SDK reports the watched video back through the player's message queue.
  overlay->onRewardWatched = [] {
    engine::AndroidBridge::SendMessageToObject(kHandlerObject, "OnRewardVideoWatched");
  };
  overlay->onQuit = [] { engine::Application::Quit(); };
  go->SetActive(true);
  overlay_ = overlay;
  return overlay;
}

std::optional<JavaValue> SdkEmulator::CallStatic(const std::string& method, JavaArgs args) {
  // Journaled before it is answered, so a call is on record even when its method turns out to be
  // unknown or it ends the game.
  journal_.Write(method, args);
  return Answer(method, args);
}

std::optional<JavaValue> SdkEmulator::Answer(const std::string& method, JavaArgs args) {
  // Ads.
  if (method == "ShowBanner") {
    // Only the exact text "Top" in argument 1 makes the flag true; "top" or a missing argument
    // gives false.
    Overlay()->ShowBanner(TextArg(args, 1) == "Top", TextArg(args, 0));
    return JavaValue{};
  }
  if (method == "HideBanner") {
    // Overlay() would build a whole canvas just to hide a banner that was never shown.
    if (AdOverlayCanvas* o = ExistingOverlay()) o->HideBanner();
    return JavaValue{};
  }
  if (method == "IsFullScreenVideoReady") return JavaValue(config_.interstitialReady);
  if (method == "ShowFullScreenVideo") {
    // Readiness is checked again here, so a game that skips IsFullScreenVideoReady gets no ad, yet
    // the call still counts as handled.
    if (config_.interstitialReady) Overlay()->ShowInterstitial(TextArg(args, 0));
    return JavaValue{};
  }
  if (method == "IsRewardVideoReady") return JavaValue(config_.rewardVideoReady);
  // Reported only: ShowRewardVideo goes by rewardVideoReady alone, so a switch that is off does
  // not stop a video the game asks for anyway.
  if (method == "IsRewardVideoSwitchON") return JavaValue(config_.rewardVideoSwitch);
  if (method == "ShowRewardVideo") {
    if (config_.rewardVideoReady) Overlay()->ShowRewardedVideo(TextArg(args, 0));
    return JavaValue{};
  }
  if (method == "IsNativeAdReady") return JavaValue(config_.nativeAdReady);
  if (method == "ShowNativeAd") {
    // Arguments 1 to 4 are passed on in order, each as 0 when JavaArg finds no int there; argument
    // 0 is not used.
    if (config_.nativeAdReady) Overlay()->ShowNativeAd(IntArg(args, 1), IntArg(args, 2), IntArg(args, 3), IntArg(args, 4));
    return JavaValue{};
  }
  if (method == "HideNativeAd") {
    if (AdOverlayCanvas* o = ExistingOverlay()) o->HideNativeAd();
    return JavaValue{};
  }
  // Analytics: the journal line is all a desktop run keeps of them.
  if (method == "OnLevelStart" || method == "OnLevelFinish" || method == "OnLevelFailed" ||
      method == "OnLevelGiveUp" || method == "OnUnlockLevel" || method == "CustomEvent" ||
      method == "CustomEventWithParams")
    return JavaValue{};
  // App services and remote values.
  if (method == "GetProductName") return JavaValue(config_.productName);
  if (method == "GetChannelName") return JavaValue(config_.channelName);
  if (method == "GetSwitchState" || method == "GetString" || method == "GetInt" || method == "GetFloat" ||
      method == "GetBool")
    return Remote(method, TextArg(args, 0));
  if (method == "ExitGame") {
    ExitGame();
    return JavaValue{};
  }
  if (method == "ShowUserCenter") {
    Notice(method, "User agreement and privacy policy (SDK page)");
    return JavaValue{};
  }
  if (method == "GotoMarket") {
    Notice(method, "Store page of " + config_.productName + " (SDK page)");
    return JavaValue{};
  }
  if (method == "LeisureGameSubject") {
    Notice(method, "Leisure games of the " + config_.channelName + " store (SDK page)");
    return JavaValue{};
  }
  return std::nullopt;  // the bridge reports the unknown method
}

JavaValue SdkEmulator::Remote(const std::string& method, const std::string& key) {
  const bool wantsBool = method == "GetSwitchState" || method == "GetBool";
  auto it = config_.remote.find(key);
  const bool present = it != config_.remote.end();
  // Dereferences `it`, so call it only when `present` is true.
  auto mismatch = [&](const char* wanted) {
    Debug::LogWarning(Str("SDK emulator: ", method, " \"", key, "\": the remote value ", it->dump(), " is not ", wanted,
                          "; answering the default"));
  };
  if (wantsBool) {
    if (present && it->is_boolean()) return JavaValue(it->get<bool>());
    if (present) mismatch("true or false");
    return JavaValue(false);
  }
  if (method == "GetInt") {
    // A JSON 1.0 counts as floating point and fails this test; an integer that FittingNumber turns
    // down falls through to the same warning and 0.
    if (present && it->is_number_integer())
      if (auto n = engine::FittingNumber<int>(*it)) return JavaValue(*n);
    if (present) mismatch("a whole number that fits 32 bits");
    return JavaValue(0);
  }
  if (method == "GetFloat") {
    // is_number accepts integers too, so a remote 2 can answer GetFloat, while 2.0 cannot answer
    // GetInt.
    if (present && it->is_number())
      if (auto f = engine::FittingNumber<float>(*it)) return JavaValue(*f);
    if (present) mismatch("a number that fits a float");
    return JavaValue(0.f);
  }
  if (present && it->is_string()) return JavaValue(it->get<std::string>());
  if (present) mismatch("text");
  return JavaValue(std::string());
}

// A phone's SDK asks before it closes the game; the back key while it asks is the player's
// "no". A run without a window has no one to ask, and a quit already under way (the
// handler's own ExitGame as the program ends) is not asked about again.
void SdkEmulator::ExitGame() {
  if (engine::Application::QuitRequested()) return;
  if (engine::Application::isHeadless) {
    engine::Application::Quit();
    return;
  }
  AdOverlayCanvas* overlay = Overlay();
  if (overlay->ExitPromptShown()) {
    overlay->HideExitPrompt();
    return;
  }
  Debug::Log("SDK emulator: ExitGame: asking the player");
  overlay->ShowExitPrompt(config_.productName);
}

// Unlike ExitGame this has no headless check, so a run without a window builds the overlay here
// too.
void SdkEmulator::Notice(const std::string& method, const std::string& text) {
  Debug::Log(Str("SDK emulator: ", method, ": ", text));
  Overlay()->ShowNotice(text);
}
