#pragma once
// Chooses the current language at start (the build's Language switch, or the device's
// language) and offers debug buttons to switch it. The choice is not remembered across runs.
#include <string_view>

#include "kit/core/build_config.h"

class GMGui;

class LanguageManager {
 public:
  // Switches to the build's language (the device's when BuildConfig is missing). The first
  // step of the kit's start-up.
  static void Init();

  static void ChangeLanguageTo(DefaultLanguage language);
  // The supported language matching `language` with its code; a name without a table is
  // made current unchanged (its texts fall back to English).
  static void ChangeLanguageTo(std::string_view language);

  // The debug-panel section: three buttons in a row switching the language.
  static void RegisterGMHelper(GMGui& gui);

  static void Reset();
};
