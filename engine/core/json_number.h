#pragma once
// Numbers read from stored files go through these checks: a value the field's type cannot
// hold (1e300 into an int, -5 into an unsigned, NaN) is refused with a warning that names
// the file and the field, instead of being converted with undefined results.
#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// While one is alive, warnings about bad numbers name this file (the innermost scope wins);
// the first is a warning, the others are summed up in one more when the scope ends.
class JsonSourceScope {
 public:
  explicit JsonSourceScope(std::string file);
  ~JsonSourceScope();
  JsonSourceScope(const JsonSourceScope&) = delete;
  JsonSourceScope& operator=(const JsonSourceScope&) = delete;
  // The file being read, or "(stored data)" outside any scope.
  static const std::string& Current();

 private:
  std::string previous;
  int previousMore = 0;
  bool previousShown = false;
};

// "<file>: <field>: <value> is out of range for this field; <outcome>".
void WarnNumberOutOfRange(std::string_view field, std::string_view value, std::string_view outcome);

// The number `v` holds as T, or nullopt when it is not a number or does not fit T.
// A float read into an integer field must be whole (3.0 reads as 3, 3.5 is refused).
template <std::integral T, class Json>
  requires(!std::same_as<T, bool>)
std::optional<T> FittingNumber(const Json& v) {
  using Lim = std::numeric_limits<T>;
  if (v.is_number_unsigned()) {
    const auto u = v.template get<unsigned long long>();
    if (u > static_cast<unsigned long long>(Lim::max())) return std::nullopt;
    return static_cast<T>(u);
  }
  if (v.is_number_integer()) {
    const auto i = v.template get<long long>();
    if constexpr (std::is_signed_v<T>) {
      if (i < static_cast<long long>(Lim::min()) || i > static_cast<long long>(Lim::max())) return std::nullopt;
    } else {
      if (i < 0 || static_cast<unsigned long long>(i) > static_cast<unsigned long long>(Lim::max())) return std::nullopt;
    }
    return static_cast<T>(i);
  }
  if (v.is_number_float()) {
    const double d = v.template get<double>();
    // The bounds are exact powers of two, so the comparison itself cannot round into range.
    const double lo = static_cast<double>(Lim::min()), hiExclusive = std::ldexp(1.0, Lim::digits);
    if (!std::isfinite(d) || d != std::trunc(d) || d < lo || d >= hiExclusive) return std::nullopt;
    return static_cast<T>(d);
  }
  return std::nullopt;
}

template <std::floating_point T, class Json>
std::optional<T> FittingNumber(const Json& v) {
  if (!v.is_number()) return std::nullopt;
  const double d = v.template get<double>();
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return std::nullopt;
  return static_cast<T>(d);
}

// Reads a number member into `out`; a number that does not fit is warned about (naming
// the current file and `field`) and leaves `out` as it is. Anything that is not a number
// is left to the caller's own type check; answers whether `out` was set.
template <class T, class Json>
bool ReadFittingNumber(const Json& v, std::string_view field, T& out) {
  if (!v.is_number()) return false;
  if (auto n = FittingNumber<T>(v)) {
    out = *n;
    return true;
  }
  WarnNumberOutOfRange(field, v.dump(), "the default is kept");
  return false;
}

}  // namespace engine
