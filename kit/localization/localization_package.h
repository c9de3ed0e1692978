#pragma once
// The game's term tables: the supported languages ("Localization/Languages") and one
// table of translated terms per language ("Localization/<language code>"), with the
// current language. The current language may be one without a table (a device
// language we do not ship); its texts then come from the English table.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/resources.h"

struct LanguageData {
  std::string name;  // display name, e.g. "Chinese (Simplified)"
  std::string code;  // language code, e.g. "zh-CN"; also names the term table
  bool enabled = true;
};

class LanguageSource : public engine::ScriptableObject {
 public:
  static constexpr const char* kPath = "Localization/Languages";
  std::vector<LanguageData> languages;
  static std::unique_ptr<LanguageSource> FromJson(const nlohmann::json& j, const std::string& file);
};

class TermTable : public engine::ScriptableObject {
 public:
  std::unordered_map<std::string, std::string> terms;
  // A term holding anything but text is reported and left out; the rest of the table stays.
  static std::unique_ptr<TermTable> FromJson(const nlohmann::json& j, const std::string& file);
};

class LocalizationPackage {
 public:
  static constexpr const char* kFallbackLanguage = "English";

  // The enabled supported language whose name or code equals `language` (ignoring case).
  static std::optional<LanguageData> GetSupportedLanguage(std::string_view language);
  static std::vector<std::string> GetAllLanguages();

  static const std::string& CurrentLanguage() { return current_; }
  static const std::string& CurrentLanguageCode() { return currentCode_; }
  static void SetCurrentLanguage(std::string language, std::string code = {});

  // The text of `term` in the current language. A term the current table lacks, or a
  // language without a table, falls back to English with one warning per term (per
  // language); nullptr when English lacks it too. The text lives until resources unload.
  static const std::string* GetTranslation(std::string_view term);

  static void Reset();

 private:
  static const TermTable* TableOf(const std::string& language);
  static inline std::string current_ = kFallbackLanguage;
  static inline std::string currentCode_ = "en";
};
