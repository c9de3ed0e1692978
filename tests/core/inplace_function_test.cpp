// The callable holder used for tween callbacks: small and large targets behave alike,
// each target is destroyed exactly once, and empty sources give empty holders.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/core/inplace_function.h"

using engine::InplaceFunction;

namespace {
// Counts live copies through a shared counter; `Padding` makes it too big for the buffer.
template <std::size_t Padding>
struct Tracked {
  std::shared_ptr<int> live;
  std::array<char, Padding> padding{};
  explicit Tracked(std::shared_ptr<int> l) : live(std::move(l)) { ++*live; }
  Tracked(const Tracked& o) : live(o.live), padding(o.padding) { ++*live; }
  Tracked(Tracked&& o) noexcept : live(o.live), padding(o.padding) { ++*live; }
  ~Tracked() { --*live; }
  int operator()(int x) const { return x + static_cast<int>(padding.size()); }
};

template <class T>
class InplaceFunctionTargets : public ::testing::Test {};
using Targets = ::testing::Types<Tracked<1>, Tracked<200>>;  // in the buffer, in a pool block
TYPED_TEST_SUITE(InplaceFunctionTargets, Targets);

TYPED_TEST(InplaceFunctionTargets, CopiesMovesAndDestroysEachTargetOnce) {
  auto live = std::make_shared<int>(0);
  const int expected = 5 + static_cast<int>(sizeof(TypeParam::padding));
  {
    InplaceFunction<int(int)> f{TypeParam(live)};
    EXPECT_EQ(*live, 1);
    EXPECT_EQ(f(5), expected);
    InplaceFunction<int(int)> copy = f;
    EXPECT_EQ(*live, 2);
    InplaceFunction<int(int)> moved = std::move(f);
    EXPECT_FALSE(f);
    EXPECT_EQ(*live, 2);
    EXPECT_EQ(moved(5), expected);
    copy = nullptr;
    EXPECT_EQ(*live, 1);
    copy = moved;  // assign over an empty holder, then over a full one
    moved = copy;
    EXPECT_EQ(*live, 2);
    EXPECT_EQ(copy(5), expected);
  }
  EXPECT_EQ(*live, 0);
}

TEST(InplaceFunction, EmptySourcesGiveEmptyHolders) {
  std::function<void()> none;
  int (*nullFn)(int) = nullptr;
  EXPECT_FALSE(InplaceFunction<void()>(none));
  EXPECT_FALSE((InplaceFunction<int(int)>(nullFn)));
  EXPECT_FALSE(InplaceFunction<void()>(nullptr));
  int calls = 0;
  std::function<void()> some = [&calls] { ++calls; };
  InplaceFunction<void()> wrapped(some);
  ASSERT_TRUE(wrapped);
  wrapped();
  EXPECT_EQ(calls, 1);
}
}  // namespace
