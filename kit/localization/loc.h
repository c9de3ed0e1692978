#pragma once
// Term lookups in the current language with positional parameters: "{0}" to "{3}" in a
// translation are replaced by the parameters' text forms, in order.
#include <array>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class Loc {
 public:
  // The translation of `term`; the empty text (and a warning) when there is none.
  static std::string GetText(std::string_view term);

  template <class... Args>
    requires(sizeof...(Args) >= 1 && sizeof...(Args) <= 4)
  static std::string GetModelText(std::string_view term, const Args&... args) {
    const std::array<std::string, sizeof...(Args)> texts{TextOf(args)...};
    return Format(term, texts);
  }

  // The translation of `term` with "{i}" replaced by element i of the list; the empty
  // text (and a warning) when the list is absent or the term has no translation.
  static std::string GetModelTextMultiReplace(std::string_view term, const std::vector<std::string>* replaceList);

  // Every "{i}" in `text` replaced by values[i]; other braces stay as written.
  static std::string ReplacePlaceholders(std::string_view text, std::span<const std::string> values);

 private:
  static std::string Format(std::string_view term, std::span<const std::string> values);

  template <class T>
  static std::string TextOf(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      return value ? "True" : "False";
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return std::string(std::string_view(value));
    } else {
      std::ostringstream out;
      out << value;
      return out.str();
    }
  }
};
