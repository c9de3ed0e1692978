#pragma once
// The kit's entry point: its configuration assets, each loaded on first use and cached
// (loaded again once the cached asset has been destroyed).
#include "kit/core/app_config.h"
#include "kit/core/build_config.h"

class LumakitManager {
 public:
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
