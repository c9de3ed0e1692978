// The float text fallback (the browser build's) must write and read exactly what the
// standard library does, or a settings file would change as it moves between builds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/core/number_text.h"

namespace {

template <class T>
std::string Std(T v) {
  char buf[64];
  // to_chars writes no terminating zero, so the string runs from buf to the returned ptr.
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}
template <class T>
std::string Fallback(T v) {
  char buf[64];
  return std::string(buf, engine::ToCharsShortest(buf, buf + sizeof buf, v).ptr);
}

TEST(NumberTextTest, WritesWhatToCharsWrites) {
  const double cases[] = {0.0, -0.0, 1.0, -1.0, 0.5, 0.1, 0.3, 1.0 / 3, 2.0 / 3, 10, 100, 1e5, 123456, 1e15, 1e16,
                          1e21, 1e22, 1.5e300, 1e-5, 1e-7, 0.000123, 5e-324, 2.2250738585072014e-308,
                          std::numeric_limits<double>::max(), 123.456, 9007199254740993.0};
  for (double v : cases) EXPECT_EQ(Fallback(v), Std(v)) << v;
  for (double v : cases) EXPECT_EQ(Fallback(static_cast<float>(v)), Std(static_cast<float>(v))) << v;
  // The fixed seed gives the same values on every run, so a mismatch can be repeated.
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    const auto bits = random();
    double d;
    // Taking the 64 random bits as a double reaches all exponents, tiny and huge alike; infinities
    // and NaNs are skipped below.
    std::memcpy(&d, &bits, sizeof d);
    if (!std::isfinite(d)) continue;
    ASSERT_EQ(Fallback(d), Std(d));
    // Floats get a middling range instead: up to about 142857, scaled by 2^-20 to 2^19. For bits =
    // 7 that is 7 / 7 = 1 times 2^(7 - 20), or 2^-13.
    const float f = static_cast<float>(std::ldexp(static_cast<double>(bits % 1000000) / 7.0, static_cast<int>(bits % 40) - 20));
    ASSERT_EQ(Fallback(f), Std(f));
  }
}

TEST(NumberTextTest, ReadsWhatFromCharsReads) {
  // `used` is how many characters the number takes. strtod alone would accept a leading plus, a
  // leading space and hex, but from_chars does not: "0x10" must stop after its "0", and "-0x1p3"
  // after "-0".
  struct Case {
    const char* text;
    bool ok;
    size_t used;
  } cases[] = {{"1.5", true, 3}, {"-0.25", true, 5}, {"1e3", true, 3}, {"2.5x", true, 3}, {"inf", true, 3},
               {"", false, 0},   {"+1", false, 0},   {" 1", false, 0},  {"0x10", true, 1}, {"-0x1p3", true, 2},
               {"abc", false, 0}};
  for (const Case& c : cases) {
    double want = 0, got = 0;
    const char* end = c.text + std::strlen(c.text);
    const auto s = std::from_chars(c.text, end, want);
    const auto f = engine::FromCharsByStrtod(c.text, end, got);
    EXPECT_EQ(f.ec == std::errc(), c.ok) << c.text;
    EXPECT_EQ(s.ec == std::errc(), c.ok) << c.text;
    // A refused text has no value or end to compare.
    if (!c.ok) continue;
    EXPECT_EQ(static_cast<size_t>(f.ptr - c.text), c.used) << c.text;
    EXPECT_EQ(s.ptr, f.ptr) << c.text;
    EXPECT_EQ(got, want) << c.text;
  }
}

}  // namespace
