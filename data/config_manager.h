#pragma once
// The configuration assets, each loaded on first use and cached. A cached asset that has
// been destroyed since (resources unloaded) is loaded again. A missing or rejected asset
// reads as nullptr; it is reported once and not retried until Reset, so a broken build
// does not re-read the file on every access.
#include "data/ad_config.h"
#include "data/audio_config.h"
#include "data/game_config.h"
#include "data/ui_config.h"

class ConfigManager {
 public:
  // Resources "GameConfig", "UIConfig", "AudioConfig".
  static const ::GameConfig* GameConfig();
  static const ::UIConfig* UIConfig();
  static const ::AudioConfig* AudioConfig();
  // The kit's lookup: "OrvexAndroid/<type name>", then the bare type name.
  static const ::AdSceneConfig* AdSceneConfig();
  static const ::AdKeyConfig* AdKeyConfig();

  // Forgets every cached reference and every failed load.
  static void Reset();

  // Where the kit keeps the assets of this platform variant.
  static constexpr const char* kPlatformFolder = "OrvexAndroid/";
};
