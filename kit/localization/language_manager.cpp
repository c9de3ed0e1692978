/*
 * Turns the build's setting or the device's language into a language name and makes it current in
 * LocalizationPackage, which holds the state. Init, the enum overload and the debug buttons all
 * end in the text overload, the one place here that looks a name up and sets it.
 */
#include "kit/localization/language_manager.h"

#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "kit/core/gm_manager.h"
#include "kit/core/lumakit_manager.h"
#include "kit/localization/localization_package.h"

namespace {
const char* SystemLanguageName(engine::SystemLanguage language) {
  using engine::SystemLanguage;
  // There is no default case, so a value not listed also leaves the switch and becomes "Unknown".
  switch (language) {
    case SystemLanguage::English: return "English";
    case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
    case SystemLanguage::Chinese: return "Chinese";
    case SystemLanguage::French: return "French";
    case SystemLanguage::German: return "German";
    case SystemLanguage::Japanese: return "Japanese";
    case SystemLanguage::Korean: return "Korean";
    case SystemLanguage::Russian: return "Russian";
    case SystemLanguage::Spanish: return "Spanish";
    case SystemLanguage::Portuguese: return "Portuguese";
    case SystemLanguage::Italian: return "Italian";
    case SystemLanguage::Unknown: break;
  }
  return "Unknown";
}
}  // namespace

void LanguageManager::Init() {
  const BuildConfig* config = LumakitManager::BuildConfig();
  ChangeLanguageTo(config ? config->Language : DefaultLanguage::FollowSystem);
  // The section is added only when the configuration exists and has GM enabled; the buttons are
  // drawn later, when the panel calls the lambda.
  if (config && config->GMEnabled()) GMManager::AddSection("LanguageManager", [](GMGui& gui) { RegisterGMHelper(gui); });
}

void LanguageManager::ChangeLanguageTo(DefaultLanguage language) {
  switch (language) {
    case DefaultLanguage::FollowSystem: {
      std::string name = SystemLanguageName(engine::Application::systemLanguage());
      engine::Debug::Log(engine::Str("[LanguageManager]: system language ", name));
      // Only these two names are spelled differently in the language tables. ChineseSimplified
      // becomes "Chinese (Simplified)", while "French", plain "Chinese" and even "Unknown" go on
      // unchanged.
      if (name == "ChineseSimplified") name = "Chinese (Simplified)";
      else if (name == "ChineseTraditional") name = "Chinese (Traditional)";
      ChangeLanguageTo(name);
      return;
    }
    case DefaultLanguage::Chinese_Simplified: ChangeLanguageTo("Chinese (Simplified)"); return;
    case DefaultLanguage::Chinese_Traditional: ChangeLanguageTo("Chinese (Traditional)"); return;
    case DefaultLanguage::English: ChangeLanguageTo("English"); return;
  }
}

// A match uses the table's own name and code rather than the caller's spelling; without one, only
// the name is passed on.
void LanguageManager::ChangeLanguageTo(std::string_view language) {
  if (auto supported = LocalizationPackage::GetSupportedLanguage(language))
    LocalizationPackage::SetCurrentLanguage(supported->name, supported->code);
  else
    LocalizationPackage::SetCurrentLanguage(std::string(language));
}

// Runs each time the section is drawn; a click switches the language at once.
void LanguageManager::RegisterGMHelper(GMGui& gui) {
  gui.Space(10);
  if (gui.Button("切换英文")) ChangeLanguageTo("English");
  gui.SameLine();
  if (gui.Button("切换中文(简体)")) ChangeLanguageTo("Chinese (Simplified)");
  gui.SameLine();
  if (gui.Button("切换中文(繁体)")) ChangeLanguageTo("Chinese (Traditional)");
}

// The class has no state of its own, so resetting the package is all there is to do.
void LanguageManager::Reset() {
  LocalizationPackage::Reset();
}
