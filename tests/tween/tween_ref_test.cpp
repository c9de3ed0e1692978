// The handles that keep tween cases alive or watch them.
#include <gtest/gtest.h>

#include <functional>

#include "tween_fixture.h"

namespace {
// Runs `onDestroy` when the capture holding it is destroyed, i.e. when its case is.
struct DestroyProbe {
  std::function<void()> onDestroy;
  DestroyProbe(std::function<void()> f) : onDestroy(std::move(f)) {}
  DestroyProbe(const DestroyProbe& other) : onDestroy(other.onDestroy) {}
  ~DestroyProbe() {
    if (onDestroy) onDestroy();
  }
};
}  // namespace

TEST_F(TweenTest, AHandleOutlivesTheListAndAWeakHandleSeesTheCaseGo) {
  TweenCase* c = Tween::DelayedCall(1.f, [] {});
  TweenWeakRef watch(c);
  TweenWeakRef copy = watch;
  TweenRef keep = c->Share();
  c->Kill();
  Frames(2);  // removed from its list, held by `keep` alone
  EXPECT_EQ(Tween::Lists().Count(TweenType::Update), 0);
  EXPECT_EQ(watch.lock().get(), c);
  EXPECT_EQ(copy.lock().get(), c);
  keep.reset();
  EXPECT_TRUE(watch.expired());
  EXPECT_TRUE(copy.expired());
}

TEST_F(TweenTest, WhileACaseIsDestroyedNoHandleCanReachOrReviveIt) {
  TweenWeakRef watch;
  TweenCase* c = nullptr;
  bool destroyed = false, weakFound = true, strongMade = true;
  // The value callback lives as long as its case, so the probe goes with the case.
  c = Tween::DoFloat(0.f, 1.f, 0.f, [probe = DestroyProbe([&] {
                                      destroyed = true;
                                      weakFound = static_cast<bool>(watch.lock());
                                      strongMade = static_cast<bool>(TweenRef(c));
                                      TweenWeakRef late(c);  // made and dropped meanwhile
                                      strongMade = strongMade || static_cast<bool>(late.lock());
                                    })](float) {});
  watch = TweenWeakRef(c);
  Frames(2);
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(weakFound);
  EXPECT_FALSE(strongMade);
  EXPECT_TRUE(watch.expired());
}

TEST_F(TweenTest, AWeakHandleDroppedFirstLeavesTheCaseWatchableAgain) {
  TweenCase* c = Tween::DelayedCall(1.f, [] {});
  { TweenWeakRef first(c); }
  TweenWeakRef second(c);
  EXPECT_EQ(second.lock().get(), c);
  c->Kill();
  Frames(2);
  EXPECT_TRUE(second.expired());
}
