#pragma once
// The desktop stand-in for the maker's Android SDK: an implementation of the Java class
// "com.talvine.MainActivity" on the engine's Android bridge that answers every method the
// kit calls as a phone with the SDK would.
//
// - Ads are overlays (AdOverlayCanvas, made on first need): the banner at the asked
//   edge, the interstitial with its countdown and close button, the rewarded video with
//   its close button (no reward) and, after its countdown, the claim button that sends
//   "OnRewardVideoWatched" to the scene object "AdsOrvexAndroidHandler" through the
//   bridge's message queue; the native ad in its rectangle. Readiness and the
//   reward-video switch come from the configuration.
// - Remote values and switches, product and channel name: SdkEmulatorConfig.
// - Every call is recorded in "analytics.jsonl" of the data folder (SdkCallJournal).
// - GotoMarket, ShowUserCenter and LeisureGameSubject are logged and shown as a notice;
//   ExitGame asks the player first ("Quit Unpark?", the game paused; the back key again
//   or Keep playing returns to the game); without a window it quits at once.
#include <memory>
#include <string>

#include "engine/android/android_bridge.h"
#include "engine/core/object.h"
#include "kit/native/ad_overlay_canvas.h"
#include "kit/native/sdk_call_journal.h"
#include "kit/native/sdk_emulator_config.h"

class SdkEmulator : public engine::JavaClassImpl {
 public:
  static constexpr const char* kClassName = "com.talvine.MainActivity";
  static constexpr const char* kJournalFile = "analytics.jsonl";
  static constexpr const char* kHandlerObject = "AdsOrvexAndroidHandler";

  // Loads the configuration (shipped defaults, then `<dataDir>/sdk.json`), opens the
  // journal in `dataDir` (none when empty) and registers the class on the bridge.
  static std::shared_ptr<SdkEmulator> Install(const std::string& dataDir);
  // The emulator registered by the last Install, while it is registered.
  static SdkEmulator* Current();

  explicit SdkEmulator(SdkEmulatorConfig config);

  std::optional<engine::JavaValue> CallStatic(const std::string& method, engine::JavaArgs args) override;

  const SdkEmulatorConfig& config() const { return config_; }
  SdkEmulatorConfig& config() { return config_; }
  SdkCallJournal& journal() { return journal_; }
  // The overlay, made when first asked for (and again after the world was reset).
  AdOverlayCanvas* Overlay();
  // The overlay when it exists; nullptr otherwise.
  AdOverlayCanvas* ExistingOverlay() const { return overlay_.Get(); }

 private:
  std::optional<engine::JavaValue> Answer(const std::string& method, engine::JavaArgs args);
  engine::JavaValue Remote(const std::string& method, const std::string& key);
  void Notice(const std::string& method, const std::string& text);
  void ExitGame();

  SdkEmulatorConfig config_;
  SdkCallJournal journal_;
  engine::Ref<AdOverlayCanvas> overlay_;
};
