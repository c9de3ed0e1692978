// The easing equations, pinned by value: levels and configuration store these numbers.
#include <gtest/gtest.h>

#include <array>

#include "kit/tween/ease.h"

namespace {
// One row for each easing type, in the order of the enum.
struct EaseRow {
  Ease::Type type;
  std::array<float, 5> values;  // at 0, 0.25, 0.5, 0.75, 1
};

// Expected values worked out from the formulas independently of the code under test.
const EaseRow kRows[] = {
    {Ease::Type::Linear, {0, 0.25f, 0.5f, 0.75f, 1}},
    {Ease::Type::QuadIn, {0, 0.0625f, 0.25f, 0.5625f, 1}},
    {Ease::Type::QuadOut, {0, 0.4375f, 0.75f, 0.9375f, 1}},
    {Ease::Type::QuadOutIn, {0, 0.125f, 0.5f, 0.875f, 1}},
    {Ease::Type::CubicIn, {0, 0.015625f, 0.125f, 0.421875f, 1}},
    {Ease::Type::CubicOut, {0, 0.578125f, 0.875f, 0.984375f, 1}},
    {Ease::Type::CubicInOut, {0, 0.0625f, 0.5f, 0.9375f, 1}},
    {Ease::Type::QuartIn, {0, 0.00390625f, 0.0625f, 0.3164062f, 1}},
    {Ease::Type::QuartOut, {0, 0.6835938f, 0.9375f, 0.9960938f, 1}},
    {Ease::Type::QuartInOut, {0, 0.03125f, 0.5f, 0.96875f, 1}},
    {Ease::Type::QuintIn, {0, 0.0009765625f, 0.03125f, 0.2373047f, 1}},
    {Ease::Type::QuintOut, {0, 0.7626953f, 0.96875f, 0.9990234f, 1}},
    {Ease::Type::QuintInOut, {0, 0.015625f, 0.5f, 0.984375f, 1}},
    {Ease::Type::SineIn, {0, 0.07612047f, 0.2928932f, 0.6173166f, 1}},
    {Ease::Type::SineOut, {0, 0.3826834f, 0.7071068f, 0.9238795f, 1}},
    {Ease::Type::SineInOut, {0, 0.1464466f, 0.5f, 0.8535534f, 1}},
    {Ease::Type::CircIn, {0, 0.03175416f, 0.1339746f, 0.3385622f, 1}},
    {Ease::Type::CircOut, {0, 0.6614378f, 0.8660254f, 0.9682458f, 1}},
    {Ease::Type::CircInOut, {0, 0.0669873f, 0.5f, 0.9330127f, 1}},
    {Ease::Type::ExpoIn, {0, 0.005524272f, 0.03125f, 0.1767767f, 1}},
    {Ease::Type::ExpoOut, {0, 0.8232233f, 0.96875f, 0.9944757f, 1}},
    {Ease::Type::ExpoInOut, {0, 0.015625f, 0.5f, 0.984375f, 1}},
    {Ease::Type::ElasticIn, {0, -0.005103762f, -0.02209709f, 0.06764951f, 1}},
    {Ease::Type::ElasticOut, {0, 0.9323505f, 1.022097f, 1.005104f, 1}},
    {Ease::Type::ElastinInOut, {0, -0.01104854f, 0.5f, 1.011049f, 1}},
    {Ease::Type::BackIn, {0, -0.1611517f, -0.375f, -0.1084551f, 1}},
    {Ease::Type::BackOut, {0, 1.108455f, 1.375f, 1.161152f, 1}},
    {Ease::Type::BackInOut, {0, -0.1875f, 0.5f, 1.1875f, 1}},
    {Ease::Type::BounceIn, {0, 0.04113573f, 0.28125f, 0.5273438f, 1}},
    {Ease::Type::BounceOut, {0, 0.4726562f, 0.71875f, 0.9588643f, 1}},
    {Ease::Type::BounceInOut, {0, 0.140625f, 0.5f, 0.859375f, 1}},
};
// Matches the columns of values. All five are exact in binary, so the inputs add no rounding error
// of their own.
constexpr float kPoints[5] = {0.f, 0.25f, 0.5f, 0.75f, 1.f};

// Type 0 is Linear; after it the types come in threes: in, out, in-out. BounceIn is 28, and 28 % 3
// is 1. The out partner of an in curve is therefore the next number.
bool IsInCurve(int t) { return t >= 1 && t % 3 == 1; }   // QuadIn, CubicIn, ... BounceIn
// The lower bound keeps out Linear, since 0 % 3 is 0 as well.
bool IsInOutCurve(int t) { return t >= 3 && t % 3 == 0; }
}  // namespace

TEST(EaseTest, EveryTypeMatchesItsFormulaWithNumberingFixedAndEndsPinned) {
  // A type added without a row fails here, and the loop below then ties each row's place to its
  // number.
  ASSERT_EQ(std::size(kRows), static_cast<size_t>(Ease::kTypeCount));
  for (size_t i = 0; i < std::size(kRows); ++i) {
    const EaseRow& row = kRows[i];
    SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(row.type));
    EXPECT_EQ(static_cast<int>(row.type), static_cast<int>(i));  // the stored numbering
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(Ease::Interpolate(kPoints[k], row.type), row.values[k], 2e-6f) << "p " << kPoints[k];
    // The end points are exact, so a finished tween sits exactly on its end value.
    EXPECT_NEAR(Ease::Interpolate(0.f, row.type), 0.f, 1e-6f);
    EXPECT_NEAR(Ease::Interpolate(1.f, row.type), 1.f, 1e-6f);
    // Compared exactly, not within a tolerance: looking the function up and calling Interpolate
    // must come to the same calculation.
    EXPECT_EQ(Ease::GetFunction(row.type)(0.3f), Ease::Interpolate(0.3f, row.type));
  }
  // The plain exponential never reaches its limit: 2^(10(p - 1)) is still about 0.00098 at p = 0.
  // These ends have to be exact, so the curve needs them set apart from the formula.
  EXPECT_EQ(Ease::Interpolate(0.f, Ease::Type::ExpoIn), 0.f);
  EXPECT_EQ(Ease::Interpolate(1.f, Ease::Type::ExpoOut), 1.f);
  EXPECT_EQ(Ease::Interpolate(0.f, Ease::Type::ExpoInOut), 0.f);
  EXPECT_EQ(Ease::Interpolate(1.f, Ease::Type::ExpoInOut), 1.f);
}

TEST(EaseTest, OutIsTheMirroredInAndInOutIsPointSymmetric) {
  for (int t = 0; t < Ease::kTypeCount; ++t) {
    SCOPED_TRACE(testing::Message() << "type " << t);
    const auto type = static_cast<Ease::Type>(t);
    // A step of 1/16 is exact in a float, so the sum does not drift and the loop takes in p = 1 as
    // its 17th point.
    for (float p = 0.f; p <= 1.f; p += 0.0625f) {
      if (IsInCurve(t)) {
        const auto out = static_cast<Ease::Type>(t + 1);
        // Out(p) = 1 - In(1 - p). For Quad at 0.25: 1 - 0.75 * 0.75 = 0.4375, the value in the
        // table.
        EXPECT_NEAR(Ease::Interpolate(p, out), 1.f - Ease::Interpolate(1.f - p, type), 1e-5f) << "p " << p;
      }
      if (IsInOutCurve(t)) {
        // The two halves mirror each other around (0.5, 0.5): CubicInOut gives 0.0625 at 0.25 and
        // 0.9375 at 0.75, which add up to 1.
        EXPECT_NEAR(Ease::Interpolate(p, type) + Ease::Interpolate(1.f - p, type), 1.f, 1e-5f);
      }
    }
  }
}

TEST(EaseTest, BackAndElasticOvershootWhileTheOthersStayInRange) {
  auto extremes = [](Ease::Type type) {
    // The range starts as 0..1, so lo or hi changes only when a curve leaves it. A result of
    // exactly 0 for lo means that no sample fell below zero.
    float lo = 0.f, hi = 1.f;
    for (int i = 1; i < 200; ++i) {
      const float v = Ease::Interpolate(static_cast<float>(i) / 200.f, type);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    return std::pair{lo, hi};
  };
  // The bounds sit just inside the table's values at p = 0.5, which is sample 100 here: 1.375 for
  // BackOut, -0.375 for BackIn, about 1.0221 for ElasticOut and -0.0221 for ElasticIn.
  EXPECT_GT(extremes(Ease::Type::BackOut).second, 1.3f);
  EXPECT_LT(extremes(Ease::Type::BackIn).first, -0.3f);
  EXPECT_GT(extremes(Ease::Type::ElasticOut).second, 1.02f);
  EXPECT_LT(extremes(Ease::Type::ElasticIn).first, -0.02f);
  for (auto type : {Ease::Type::QuadOut, Ease::Type::SineInOut, Ease::Type::BounceOut, Ease::Type::ExpoInOut}) {
    auto [lo, hi] = extremes(type);
    EXPECT_GE(lo, 0.f);
    // The small allowance is for float rounding near the top; the lower bound needs none.
    EXPECT_LE(hi, 1.f + 1e-6f);
  }
}

TEST(EaseTest, NumbersOutsideTheRangeGiveTheIdentity) {
  // Valid numbers are 0 to 30, so 31 is the first one past the end. An unknown number returns the
  // progress unchanged, which moves the tween linearly.
  for (int t : {-1, 31, 1000}) EXPECT_EQ(Ease::Interpolate(0.3f, static_cast<Ease::Type>(t)), 0.3f);
}
