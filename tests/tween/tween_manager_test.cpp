// The kit's twin: same machinery, but its lists never grow.
#include <gtest/gtest.h>

#include "kit/tween/tween_manager.h"
#include "tween_fixture.h"

using namespace engine;

TEST_F(TweenTest, KitManagerRefusesATweenBeyondItsCapacity) {
  TweenManager::Init(2, 1, 0, true);
  EXPECT_EQ(CountLogs("[TweenManager]: Init TweenManager"), 1);
  int fired = 0;
  TweenManager::DelayedCall(0.1f, [&] { ++fired; });
  TweenManager::DelayedCall(0.1f, [&] { ++fired; });
  TweenCase* refused = TweenManager::DelayedCall(0.1f, [&] { fired += 100; });
  ASSERT_NE(refused, nullptr);
  refused->SetEasing(Ease::Type::QuadIn);  // chaining on a refused case is harmless
  EXPECT_EQ(CountLogs("[TweenManager]: The amount of the tweens (update) reached its capacity of 2"), 1);
  EXPECT_EQ(TweenManager::Lists().Capacity(TweenType::Update), 2);
  // The late list has no room at all.
  EXPECT_FALSE(TweenManager::NextFrame([&] { fired += 1000; }, 1, false, TweenType::Late)->isActive);
  Frames(10);
  EXPECT_EQ(fired, 2);
  // Room again once the first two are gone.
  Transform* t = GameObject::Create("page")->transform();
  MDOMoveX(t, 3.f, 0.f);
  Frames(1);
  EXPECT_EQ(t->position().x, 3.f);
}

TEST_F(TweenTest, KitAndGameListsAreSeparate) {
  TweenManager::Init(4, 1, 0, false);
  TweenManager::DoFloat(0.f, 1.f, 1.f, [](float) {});
  EXPECT_EQ(TweenManager::Lists().Count(TweenType::Update), 1);
  EXPECT_EQ(Tween::Lists().Count(TweenType::Update), 0);
}
