#pragma once
// std::from_chars / std::to_chars for every number type. Where the standard library lacks
// the floating-point overloads (libc++ before 14, the browser build's), floats and doubles
// go through strtod and the shortest "%.*e" that reads back equal, laid out as to_chars
// lays it out (plain or scientific, whichever is shorter; plain on a tie), so files
// written by either build are the same text.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

namespace engine {

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
inline constexpr bool kFloatCharconv = false;
#else
inline constexpr bool kFloatCharconv = true;
#endif

// The fallbacks themselves, usable everywhere so tests can hold them to the standard ones.
template <class T>
std::from_chars_result FromCharsByStrtod(const char* first, const char* last, T& out) {
  // from_chars takes no leading space or sign '+', and reads "0x1p3" as 0 followed by
  // other text; strtod would take all three.
  std::string text(first, last);
  const size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
  if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X'))
    text.resize(sign + 1);
  if (text.empty() || text[0] == '+' || std::strchr(" \t\n\r\f\v", text[0]))
    return {first, std::errc::invalid_argument};
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  out = static_cast<T>(v);
  return {first + (end - text.c_str()), std::errc()};
}

template <class T>
std::to_chars_result ToCharsShortest(char* first, char* last, T value) {
  char sci[40];
  const int maxDigits = std::is_same_v<T, float> ? 9 : 17;
  for (int p = 0; p < maxDigits; ++p) {
    std::snprintf(sci, sizeof sci, "%.*e", p, static_cast<double>(value));
    if (static_cast<T>(std::strtod(sci, nullptr)) == value) break;
  }
  std::string out = sci;
  // Not a finite number: "inf", "-nan" as they are.
  if (const char* e = std::strchr(sci, 'e'); e && value == value) {
    const bool negative = sci[0] == '-';
    std::string digits;
    for (const char* c = sci + (negative ? 1 : 0); c < e; ++c)
      if (*c != '.') digits += *c;
    const int exponent = std::atoi(e + 1);
    const int count = static_cast<int>(digits.size());
    std::string plain = negative ? "-" : "";
    if (exponent < 0)
      plain += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    else if (exponent + 1 == count)
      plain += digits;
    else if (exponent + 1 > count) {
      // As long as the shortest digits padded with zeros, and of those the closest: the
      // whole number's exact digits.
      char whole[400];
      std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(value < 0 ? -value : value));
      plain += whole;
    }
    else
      plain += digits.substr(0, static_cast<size_t>(exponent + 1)) + "." + digits.substr(static_cast<size_t>(exponent + 1));
    if (plain.size() <= out.size()) out = plain;
  }
  if (out.size() > static_cast<size_t>(last - first)) return {last, std::errc::value_too_large};
  std::memcpy(first, out.data(), out.size());
  return {first + out.size(), std::errc()};
}

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& out) {
  if constexpr (!std::is_floating_point_v<T> || kFloatCharconv) return std::from_chars(first, last, out);
  else return FromCharsByStrtod(first, last, out);
}

template <class T>
std::to_chars_result ToChars(char* first, char* last, T value) {
  if constexpr (!std::is_floating_point_v<T> || kFloatCharconv) return std::to_chars(first, last, value);
  else return ToCharsShortest(first, last, value);
}

}  // namespace engine
