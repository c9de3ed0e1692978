/*
 * Checks the static random generator: a seed replays its draws, integer ranges exclude their
 * maximum, and float ranges and circle points stay in bounds. The generator's state is shared, so
 * each test seeds it first and does not depend on what was drawn before.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/core/random.h"

using engine::Random;

TEST(RandomTest, ASeedReplaysTheSameDraws) {
  auto draws = [](std::uint64_t seed) {
    Random::InitState(seed);
    std::vector<float> v;
    for (int i = 0; i < 8; ++i) v.push_back(static_cast<float>(Random::Range(0, 1000)) + Random::value());
    return v;
  };
  EXPECT_EQ(draws(3), draws(3));
  EXPECT_NE(draws(3), draws(4));
}

TEST(RandomTest, IntegerRangesNeverReachTheirMaximum) {
  struct Case {
    int min, max;
  };
  Random::InitState(11);
  for (Case c : {Case{0, 1}, Case{-3, 2}, Case{5, 7}, Case{INT_MIN, INT_MAX}, Case{-1, INT_MAX}, Case{INT_MIN, 0}}) {
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
      const int r = Random::Range(c.min, c.max);
      ASSERT_GE(r, c.min) << c.min << ".." << c.max;
      ASSERT_LT(r, c.max) << c.min << ".." << c.max;
      sawMin |= r == c.min;
    }
    // Only a narrow range must hit its minimum in 2000 draws; -3..2 has five values, the full int
    // range far too many. The subtraction is done in long long because INT_MAX - INT_MIN overflows
    // int.
    if (static_cast<long long>(c.max) - c.min <= 5) {
      EXPECT_TRUE(sawMin) << c.min << ".." << c.max;
    }
  }
  // An empty or reversed range answers its minimum.
  EXPECT_EQ(Random::Range(4, 4), 4);
  EXPECT_EQ(Random::Range(4, -2), 4);
}

TEST(RandomTest, FloatsStayInsideTheirBoundsAndTheCircle) {
  Random::InitState(5);
  for (int i = 0; i < 5000; ++i) {
    const float v = Random::value();
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
    const float r = Random::Range(-2.f, 3.f);
    ASSERT_GE(r, -2.f);
    ASSERT_LE(r, 3.f);
    const auto p = Random::insideUnitCircle();
    ASSERT_LE(p.x * p.x + p.y * p.y, 1.f);
  }
}
