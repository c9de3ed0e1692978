/*
 * Pairs a numbered list of platform variants with fixed texts for them: symbols, resource folder
 * names and asset folder names.
 */
#pragma once
// The platform variants of the kit. This build is the OrvexAndroid variant; the names are
// build-time facts only, nothing consults them at run time.
#include <cstdint>

// Each number is written out, so inserting or reordering a variant leaves the values of the others
// unchanged.
enum class PlatformDefine : std::int32_t {
  None = 0,
  OrvexApple = 1,
  OrvexAndroid = 2,
  OrvexAppleOversea = 3,
  OrvexGooglePlay = 4,
  TestApple = 5,
};

struct Constants {
  // TestApple has no symbol here, though it does have a resource and an asset name.
  static constexpr const char* SYMBOL_ORVEX_APPLE = "ORVEX_APPLE";
  static constexpr const char* SYMBOL_ORVEX_APPLE_OVERSEA = "ORVEX_APPLE_OVERSEA";
  static constexpr const char* SYMBOL_ORVEX_ANDROID = "ORVEX_ANDROID";
  static constexpr const char* SYMBOL_ORVEX_GOOGLE_PLAY = "ORVEX_GOOGLE_PLAY";
  static constexpr const char* ResourcePathTestApple = "TestApple";
  static constexpr const char* ResourcePathOrvexApple = "OrvexApple";
  static constexpr const char* ResourcePathOrvexAppleOversea = "OrvexAppleOversea";
  // ResourcesManager spells out its own "OrvexAndroid/" instead of using this constant, so a
  // renamed folder must be changed in both places.
  static constexpr const char* ResourcePathOrvexAndroid = "OrvexAndroid";
  static constexpr const char* ResourcePathOrvexGooglePlay = "OrvexGooglePlay";
  // Asset names are the resource names with a leading underscore, "_TestApple" beside "TestApple".
  static constexpr const char* AssetPathTestApple = "_TestApple";
  static constexpr const char* AssetPathOrvexApple = "_OrvexApple";
  static constexpr const char* AssetPathOrvexAppleOversea = "_OrvexAppleOversea";
  static constexpr const char* AssetPathOrvexAndroid = "_OrvexAndroid";
  static constexpr const char* AssetPathOrvexGooglePlay = "_OrvexGooglePlay";
};
