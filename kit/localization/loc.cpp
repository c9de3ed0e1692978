/*
 * Looks up a term's translation and fills in its numbered placeholders; both lookup paths end in
 * ReplacePlaceholders.
 */
#include "kit/localization/loc.h"

#include "engine/core/log.h"
#include "kit/localization/localization_package.h"

// With no values to insert, a "{0}" in the translation stays visible.
std::string Loc::GetText(std::string_view term) { return Format(term, {}); }

std::string Loc::Format(std::string_view term, std::span<const std::string> values) {
  const std::string* text = LocalizationPackage::GetTranslation(term);
  if (!text) {
    engine::Debug::LogWarning(engine::Str(" IDT :", term, " is Null "));
    return {};
  }
  return ReplacePlaceholders(*text, values);
}

std::string Loc::GetModelTextMultiReplace(std::string_view term, const std::vector<std::string>* replaceList) {
  // A null list skips the lookup, so one check covers both failures.
  const std::string* text = replaceList ? LocalizationPackage::GetTranslation(term) : nullptr;
  if (!text) {
    engine::Debug::LogWarning(engine::Str(" IDT :", term, " is Null or replaceList is null "));
    return {};
  }
  return ReplacePlaceholders(*text, *replaceList);
}

// One pass from left to right; inserted values are not scanned again. "Hi {0}, {5}" with the
// single value "Ann" gives "Hi Ann, {5}".
std::string Loc::ReplacePlaceholders(std::string_view text, std::span<const std::string> values) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '{') {
      std::size_t close = text.find('}', i + 1);
      std::size_t index = 0;
      // At most nine digits, so the index cannot overflow.
      bool number = close != std::string_view::npos && close > i + 1 && close - i <= 10;
      for (std::size_t k = i + 1; number && k < close; ++k) {
        if (text[k] < '0' || text[k] > '9') number = false;
        else index = index * 10 + static_cast<std::size_t>(text[k] - '0');
      }
      if (number && index < values.size()) {
        out += values[index];
        i = close + 1;
        continue;
      }
    }
    // Copies one byte and moves on, so "{{0}" still has its inner placeholder replaced.
    out += text[i++];
  }
  return out;
}
