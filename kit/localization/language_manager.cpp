/*
 * Turns a language choice into a name and makes it current in LocalizationPackage. Init takes the
 * choice from the build config; the enum overload of ChangeLanguageTo maps it to a name, and the
 * text overload looks that name up and sets it. The GUI buttons go straight to the text overload.
 */
#include "kit/localization/language_manager.h"

#include <imgui.h>

#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/imgui_pass.h"
#include "kit/core/lumakit_manager.h"
#include "kit/localization/localization_package.h"

namespace {
// ChangeLanguageTo compares these names as text and passes them on for lookup, so a changed
// spelling also changes which language is found.
const char* SystemLanguageName(engine::SystemLanguage language) {
  using engine::SystemLanguage;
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
    // Leaving the switch here gives Unknown and values outside the list the same answer.
    case SystemLanguage::Unknown: break;
  }
  return "Unknown";
}
}  // namespace

void LanguageManager::Init() {
  const BuildConfig* config = LumakitManager::BuildConfig();
  // Without a build config the system language decides.
  ChangeLanguageTo(config ? config->Language : DefaultLanguage::FollowSystem);
  // The flag is only ever raised here; Reset lowers it.
  if (config && config->GMEnabled()) gmHelperRequested_ = true;
}

void LanguageManager::ChangeLanguageTo(DefaultLanguage language) {
  switch (language) {
    case DefaultLanguage::FollowSystem: {
      std::string name = SystemLanguageName(engine::Application::systemLanguage());
      engine::Debug::Log(engine::Str("[LanguageManager]: system language ", name));
      // The lookup uses the spelling with parentheses, so "ChineseTraditional" becomes "Chinese
      // (Traditional)". Other names, plain "Chinese" among them, pass unchanged.
      if (name == "ChineseSimplified") name = "Chinese (Simplified)";
      else if (name == "ChineseTraditional") name = "Chinese (Traditional)";
      ChangeLanguageTo(name);
      return;
    }
    // A text argument selects the string_view overload, so this does not call itself again.
    case DefaultLanguage::Chinese_Simplified: ChangeLanguageTo("Chinese (Simplified)"); return;
    case DefaultLanguage::Chinese_Traditional: ChangeLanguageTo("Chinese (Traditional)"); return;
    case DefaultLanguage::English: ChangeLanguageTo("English"); return;
  }
}

void LanguageManager::ChangeLanguageTo(std::string_view language) {
  // A name that is not supported still becomes the current language, but is set without a code.
  if (auto supported = LocalizationPackage::GetSupportedLanguage(language))
    LocalizationPackage::SetCurrentLanguage(supported->name, supported->code);
  else
    LocalizationPackage::SetCurrentLanguage(std::string(language));
}

void LanguageManager::RegisterGMHelper() {
  // The glyph loop and the buttons share these texts, so an edited label gets its glyphs too.
  static constexpr const char* kLabels[] = {"切换英文", "切换中文(简体)", "切换中文(繁体)"};
  // 换, 简 and 繁 are outside the GUI font's common set (known characters cost a bit test).
  for (const char* label : kLabels) engine::ImGuiPass::AddGlyphs(label);
  ImGui::Dummy(ImVec2(0, 10));
  // ImGui draws the button on each call and answers true in the frame it is clicked, so this
  // method has to run every frame while the helper is shown.
  if (ImGui::Button(kLabels[0])) ChangeLanguageTo("English");
  ImGui::SameLine();
  if (ImGui::Button(kLabels[1])) ChangeLanguageTo("Chinese (Simplified)");
  ImGui::SameLine();
  if (ImGui::Button(kLabels[2])) ChangeLanguageTo("Chinese (Traditional)");
}

// Clears the localization state as well, so Init has to run again to choose a language.
void LanguageManager::Reset() {
  gmHelperRequested_ = false;
  LocalizationPackage::Reset();
}
