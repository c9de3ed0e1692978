#pragma once
// The kit's entry point: its start-up sequence and its configuration assets, each loaded
// on first use and cached (loaded again once the cached asset has been destroyed).
//
// Init (defined in kit/startup, which links every kit service) brings the kit up in this
// fixed order, logging each step as "[Lumakit] Init: <step>":
//   localization, target frame rate 60, debug panel, time manager, audio, notifications,
//   the kit's tweens (300, 30, 0; system logs as systemLogs says, on by default), app
//   services, analytics, ads, pages;
// then IsInitialized = true. Every step runs on each call. The pages live above the kit:
// the game hands their set-up in as a hook (tests may add to the other steps too).
#include <functional>

#include "kit/core/app_config.h"
#include "kit/core/build_config.h"

class LumakitManager {
 public:
  struct InitHooks {
    std::function<void()> localization;
    std::function<void()> audio;
    std::function<void()> pages;
  };
  static inline InitHooks hooks;

  static void Init();
  // The kit's tweens alone (step 7 of Init): 300 per-frame, 30 per-physics-step and no
  // late tweens, logging as `systemLogs` says.
  static constexpr int kFrameTweens = 300, kPhysicsTweens = 30, kLateTweens = 0;
  static inline bool systemLogs = true;
  static void InitTweens();

  static bool IsInitialized() { return isInitialized_; }
  static void SetIsInitialized(bool value) { isInitialized_ = value; }

  // nullptr when the asset is missing or invalid.
  static ::BuildConfig* BuildConfig();
  static ::AppConfig* AppConfig();

 private:
  static inline bool isInitialized_ = false;
  static inline engine::Ref<::BuildConfig> buildConfig;
  static inline engine::Ref<::AppConfig> appConfig;
};
