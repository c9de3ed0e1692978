/*
 * Turns a term into display text from JSON tables loaded through Resources. The language list
 * gives each language's code, the code gives the path of its term table, and GetTranslation
 * searches the current table and then the English one. The current language and the set of
 * warnings already logged are static state shared by the whole program, and Reset puts both back
 * to their start.
 */
#include "kit/localization/localization_package.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "data/asset_reader.h"
#include "engine/core/log.h"

namespace {
// Keys of the warnings logged so far; a key stays until Reset, so a text read every frame logs its
// problem once.
std::set<std::string> warned;

// The size test comes first because this form of std::equal reads as many characters from b as a
// has. The casts keep bytes above 127 from reaching std::tolower as negative values, which is
// undefined.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

void WarnOnce(const std::string& key, std::string_view message) {
  if (warned.insert(key).second) engine::Debug::LogWarning(message);
}

// Returns a reference, so a missing list needs the static empty vector to refer to; callers then
// loop over nothing.
const std::vector<LanguageData>& Languages() {
  static const std::vector<LanguageData> none;
  const LanguageSource* source = engine::Resources::Load<LanguageSource>(LanguageSource::kPath);
  if (!source) {
    WarnOnce("\x01source", engine::Str("[Localization]: ", engine::Resources::FileNameOf(LanguageSource::kPath),
                                       " is missing or invalid; no texts can be shown"));
    return none;
  }
  return source->languages;
}
}  // namespace

std::unique_ptr<LanguageSource> LanguageSource::FromJson(const nlohmann::json& j, const std::string& file) {
  auto s = std::make_unique<LanguageSource>();
  AssetReader r(j, file);
  r.Each("languages", [&](AssetReader& e, std::size_t) {
    LanguageData d;
    e.Required("name", d.name).Required("code", d.code).Optional("enabled", d.enabled);
    // When both are empty, the name is the field reported.
    if (e.Ok() && (d.name.empty() || d.code.empty())) e.Fail(d.name.empty() ? "name" : "code", "must not be empty");
    s->languages.push_back(std::move(d));
  });
  return r.Finish(std::move(s));
}

std::unique_ptr<TermTable> TermTable::FromJson(const nlohmann::json& j, const std::string& file) {
  auto t = std::make_unique<TermTable>();
  // A non-object yields end(), so the one test below covers a wrong root as well as a missing
  // "terms".
  auto terms = j.is_object() ? j.find("terms") : j.end();
  if (terms == j.end() || !terms->is_object()) {
    ReportAssetFault(file, "terms", "must be an object of term: text");
    return nullptr;
  }
  for (const auto& [term, text] : terms->items()) {
    if (!text.is_string()) {
      ReportAssetFault(file, "terms." + term, "must be a text, not " + AssetReader::Describe(text));
      continue;
    }
    t->terms.emplace(term, text.get<std::string>());
  }
  return t;
}

// The first match in list order wins, and the result is a copy that does not depend on the loaded
// list.
std::optional<LanguageData> LocalizationPackage::GetSupportedLanguage(std::string_view language) {
  for (const LanguageData& d : Languages())
    if (d.enabled && (SameIgnoringCase(d.name, language) || SameIgnoringCase(d.code, language))) return d;
  return std::nullopt;
}

std::vector<std::string> LocalizationPackage::GetAllLanguages() {
  std::vector<std::string> names;
  for (const LanguageData& d : Languages())
    if (d.enabled) names.push_back(d.name);
  return names;
}

// Stores both as given, without a look at the language list. Leaving out the code makes
// CurrentLanguageCode empty, but lookups still work, since TableOf takes the code from the list.
void LocalizationPackage::SetCurrentLanguage(std::string language, std::string code) {
  current_ = std::move(language);
  currentCode_ = std::move(code);
}

// Matches the name exactly, case included, and does not ask whether the language is enabled, so
// English can serve as fallback even when it is disabled.
const TermTable* LocalizationPackage::TableOf(const std::string& language) {
  for (const LanguageData& d : Languages())
    if (d.name == language) return engine::Resources::Load<TermTable>("Localization/" + d.code);
  return nullptr;
}

const std::string* LocalizationPackage::GetTranslation(std::string_view term) {
  const std::string key(term);
  if (const TermTable* table = TableOf(current_)) {
    if (auto it = table->terms.find(key); it != table->terms.end()) return &it->second;
  } else if (current_ != kFallbackLanguage) {
    WarnOnce("\x02" + current_, engine::Str("[Localization]: no term table for the language \"", current_,
                                            "\"; texts are shown in ", kFallbackLanguage));
  }
  // English was the table just searched, so there is nothing left to fall back to.
  if (current_ == kFallbackLanguage) return nullptr;
  const TermTable* english = TableOf(kFallbackLanguage);
  if (!english) return nullptr;
  auto it = english->terms.find(key);
  if (it == english->terms.end()) return nullptr;
  // Asks for the table again to tell two cases apart: a language without a table has already had
  // its one warning above, and without this test every term would add another.
  if (TableOf(current_))
    WarnOnce(current_ + '\n' + key, engine::Str("[Localization]: term \"", key, "\" has no ", current_,
                                                " translation; using ", kFallbackLanguage));
  return &it->second;
}

void LocalizationPackage::Reset() {
  current_ = kFallbackLanguage;
  currentCode_ = "en";
  warned.clear();
}
