// Ticking, killing and compaction of the facility's lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <vector>

#include "tween_fixture.h"

using namespace engine;

namespace {
const TweenLists& Lists() { return Tween::Lists(); }
}

TEST_F(TweenTest, FloatRunsOverItsLengthAndLandsExactlyOnTheEndValue) {
  float value = -1.f;
  int completed = 0;
  Tween::DoFloat(10.f, 20.f, 1.f, [&](float v) { value = v; })->OnComplete([&] { ++completed; });
  Frames(30);
  EXPECT_NEAR(value, 15.f, 0.01f);
  EXPECT_EQ(completed, 0);
  Frames(31);
  EXPECT_EQ(value, 20.f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Lists().Count(TweenType::Update), 0);
}

// One tick moves a tween's progress by step / length; leaving [0, 1) it is clamped, and
// reaching 1 completes the tween in that tick. A NaN progress passes through untouched.
TEST_F(TweenTest, ATickClampsProgressAtBothEndsAndCompletesOnReachingOne) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float belowOne = std::nextafter(1.f, 0.f);
  struct Case {
    const char* name;
    float state, length, step;
    float expected;
    bool completes;
  } const cases[] = {
      {"inside", 0.25f, 2.f, 1.f, 0.75f, false},
      {"just below one", belowOne, 1.f, 0.f, belowOne, false},
      {"exactly one", 0.5f, 1.f, 0.5f, 1.f, true},
      {"past one", 0.9f, 1.f, 0.5f, 1.f, true},
      {"below zero", 0.1f, 1.f, -0.5f, 0.f, false},
      {"negative zero", -0.f, 1.f, 0.f, 0.f, false},
      {"NaN progress", nan, 1.f, 0.1f, nan, false},
      {"zero length", 0.f, 0.f, 0.1f, 1.f, true},
      {"negative length", 0.f, -1.f, 0.1f, 1.f, true},
      {"NaN length", 0.f, nan, 0.1f, 1.f, true},
      {"endless length", 0.5f, std::numeric_limits<float>::infinity(), 0.1f, 0.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float value = -1.f;
    int completed = 0;
    auto keep = Tween::DoFloat(0.f, 1.f, c.length, [&](float v) { value = v; })->OnComplete([&] { ++completed; })->Share();
    keep->state = c.state;
    Time::deltaTime = c.step;
    Tween::Lists().Tick(TweenType::Update);
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isnan(keep->state));
      EXPECT_TRUE(std::isnan(value));
    } else {
      EXPECT_EQ(keep->state, c.expected);
      EXPECT_EQ(value, c.expected);
    }
    EXPECT_EQ(keep->isCompleted, c.completes);
    EXPECT_EQ(completed, c.completes ? 1 : 0);
    keep->Kill();
  }
}

TEST_F(TweenTest, AValueTweenWithoutACallbackStillRunsOutAndCompletes) {
  int completed = 0;
  Tween::DoFloat(0.f, 1.f, 0.5f, nullptr)->OnComplete([&] { ++completed; });
  Tween::DoColor(Color::white(), Color::black(), 0.5f, nullptr)->OnComplete([&] { ++completed; });
  Frames(40);
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(Lists().Count(TweenType::Update), 0);
}

TEST_F(TweenTest, ZeroLengthCompletesOnTheFirstTickOfItsList) {
  for (TweenType type : {TweenType::Update, TweenType::Fixed, TweenType::Late}) {
    SCOPED_TRACE(static_cast<int>(type));
    int calls = 0;
    float value = 0.f;
    Tween::DoFloat(0.f, 5.f, 0.f, [&](float v) { value = v; }, false, type)->OnComplete([&] { ++calls; });
    const auto before = Lists().Frames(type);
    while (Lists().Frames(type) == before) Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(value, 5.f);
  }
}

TEST_F(TweenTest, KilledCasesAreRemovedOnceAndTheListStaysInOrder) {
  std::vector<TweenCase*> cases;
  for (int i = 0; i < 5; ++i) cases.push_back(Tween::DelayedCall(10.f, [] {}));
  std::vector<TweenRef> keep;
  for (TweenCase* c : cases) keep.push_back(c->Share());
  cases[1]->Kill();
  cases[1]->Kill();  // twice is harmless
  cases[3]->Kill();
  EXPECT_EQ(Lists().Count(TweenType::Update), 5);  // removal waits for the tick
  Frames(1);
  EXPECT_EQ(Lists().Count(TweenType::Update), 3);
  Frames(1);  // the next tick compacts before it runs
  const auto& slots = Lists().Slots(TweenType::Update);
  EXPECT_EQ(slots[0].get(), cases[0]);
  EXPECT_EQ(slots[1].get(), cases[2]);
  EXPECT_EQ(slots[2].get(), cases[4]);
  EXPECT_EQ(slots[3], nullptr);
  for (int i : {0, 2, 4}) EXPECT_EQ(cases[i]->activeId, static_cast<int>(std::find(slots.begin(), slots.end(), keep[i]) - slots.begin()));
  EXPECT_EQ(cases[1]->activeId, -1);
  // Killing the last one just shortens the list; the next start takes the freed slot.
  cases[4]->Kill();
  Frames(1);
  TweenCase* fresh = Tween::DelayedCall(10.f, [] {});
  EXPECT_EQ(fresh->activeId, 2);
  EXPECT_EQ(Lists().Count(TweenType::Update), 3);
}

TEST_F(TweenTest, CallbacksStartAndKillTweensDuringTheTick) {
  std::vector<std::string> order;
  TweenCase* victim = nullptr;
  TweenCase* late = nullptr;
  // The starter sits in front of the victim, so it runs first in the pass.
  Tween::DelayedCall(0.f, [&] {
    order.push_back("starter");
    victim->Kill();
    late = Tween::DelayedCall(0.f, [&] { order.push_back("started in the tick"); });
  });
  victim = Tween::DelayedCall(0.f, [&] { order.push_back("victim"); });
  Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"starter", "started in the tick"}));
  EXPECT_NE(late, nullptr);
  EXPECT_EQ(Lists().Count(TweenType::Update), 0);
}

TEST_F(TweenTest, ACallbackThatGrowsTheListMidPassLeavesNoTweenUnticked) {
  // 300 float tweens fill the list; on its first tick the first one starts 60 more, which
  // moves the slots while the pass over the float tweens is under way.
  std::vector<int> ticks(300, 0);
  int started = 0, startedTicks = 0;
  for (int i = 0; i < 300; ++i)
    Tween::DoFloat(0.f, 1.f, 10.f, [&, i](float) {
      ++ticks[static_cast<size_t>(i)];
      for (; i == 0 && started < 60; ++started) Tween::DoFloat(0.f, 1.f, 10.f, [&](float) { ++startedTicks; });
    });
  Frames(1);
  ASSERT_EQ(Lists().Count(TweenType::Update), 360);
  EXPECT_EQ(std::count(ticks.begin(), ticks.end(), 1), 300);
  EXPECT_EQ(startedTicks, 60);  // started in the pass, so ticked in it
}

TEST_F(TweenTest, NeighbouringTweensOfOneTypeEachKeepTheirOwnEasing) {
  // Float tweens side by side with different curves (short ones and a long one), and one
  // whose curve an earlier tween's setter changes during the pass: each value must follow
  // its own curve at the progress reached.
  const Ease::Type curves[] = {Ease::Type::QuadIn, Ease::Type::QuadIn, Ease::Type::QuadOut,
                               Ease::Type::SineOut, Ease::Type::Linear, Ease::Type::CubicIn};
  constexpr int kCount = 6;
  float values[kCount] = {};
  TweenCase* last = nullptr;
  for (int i = 0; i < kCount; ++i) {
    last = Tween::DoFloat(0.f, 1.f, 1.f, [&, i](float v) {
      values[i] = v;
      if (i == 0) last->SetEasing(Ease::Type::QuartOut);  // before the last one's turn
    });
    last->SetEasing(curves[i]);
  }
  Frames(30);
  const float p = values[4];  // the linear one shows the progress they all reached
  ASSERT_NEAR(p, 0.5f, 0.01f);
  for (int i = 0; i < kCount - 1; ++i) EXPECT_EQ(values[i], Ease::Interpolate(p, curves[i])) << "tween " << i;
  EXPECT_EQ(values[kCount - 1], Ease::Interpolate(p, Ease::Type::QuartOut));
}

TEST_F(TweenTest, AnEasingChangedAfterTheRunsSettledIsFollowedAtOnce) {
  // Ticks in which nothing changes let the list keep where its runs of one type and curve
  // end. An easing set between ticks, a custom curve, or an easing set by a setter during
  // a tick must still split the run it sits in.
  constexpr int kCount = 5;  // four in one run, a linear one that shows the progress
  std::function<float(float)> own[kCount];
  float values[kCount] = {};
  TweenCase* cases[kCount] = {};
  bool changeInPass = false;
  for (int i = 0; i < kCount; ++i) {
    cases[i] = Tween::DoFloat(0.f, 1.f, 1.f, [&, i](float v) {
      values[i] = v;
      if (i != 0 || !changeInPass) return;
      changeInPass = false;
      cases[3]->SetEasing(Ease::Type::CubicOut);  // before its turn in this pass
      own[3] = [](float p) { return Ease::Interpolate(p, Ease::Type::CubicOut); };
    });
    const Ease::Type type = i < kCount - 1 ? Ease::Type::QuadIn : Ease::Type::Linear;
    cases[i]->SetEasing(type);
    own[i] = [type](float p) { return Ease::Interpolate(p, type); };
  }
  const std::function<void()> changes[] = {
      [] {},
      [&] {
        cases[2]->SetEasing(Ease::Type::QuadOut);
        own[2] = [](float p) { return Ease::Interpolate(p, Ease::Type::QuadOut); };
      },
      [&] {
        cases[1]->EnableCustomEasing([](float x) { return x * x * x; }, 1.f);
        own[1] = [](float p) { return p * p * p; };
      },
      [&] { changeInPass = true; },
  };
  for (std::size_t step = 0; step < std::size(changes); ++step) {
    SCOPED_TRACE(step);
    changes[step]();
    Frames(5);
    const float p = values[kCount - 1];
    for (int i = 0; i < kCount - 1; ++i) EXPECT_EQ(values[i], own[i](p)) << "tween " << i;
  }
}

TEST_F(TweenTest, ScaledTweensStandStillAtTimeScaleZeroAndUnscaledOnesRun) {
  float scaled = 0.f, unscaled = 0.f;
  Tween::DoFloat(0.f, 1.f, 1.f, [&](float v) { scaled = v; });
  Tween::DoFloat(0.f, 1.f, 1.f, [&](float v) { unscaled = v; }, true);
  Time::timeScale = 0.f;
  Frames(30);
  EXPECT_EQ(scaled, 0.f);
  EXPECT_NEAR(unscaled, 0.5f, 0.01f);
  Time::timeScale = 1.f;
  Frames(15);
  EXPECT_NEAR(scaled, 0.25f, 0.01f);
  EXPECT_NEAR(unscaled, 0.75f, 0.01f);
}

TEST_F(TweenTest, ADestroyedTargetKillsItsTweenWithoutTheCallback) {
  GameObject* box = GameObject::Create("box");
  int completed = 0;
  KDOLocalMove(box->transform(), Vector3(10, 0, 0), 0.1f)->OnComplete([&] { ++completed; });
  Frames(2);
  GameObject::Destroy(box);
  Frames(20);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(Lists().Count(TweenType::Update), 0);
}

TEST_F(TweenTest, PausedTweensWaitAndCompleteFinishesOnTheNextTick) {
  float value = 0.f;
  TweenCase* c = Tween::DoFloat(0.f, 1.f, 1.f, [&](float v) { value = v; });
  Frames(6);
  Tween::PauseAll();
  const float held = value;
  Frames(30);
  EXPECT_EQ(value, held);
  Tween::ResumeAll();
  Frames(1);
  EXPECT_GT(value, held);
  c->Pause();
  c->Complete();  // un-pauses
  Frames(1);
  EXPECT_EQ(value, 1.f);
}

TEST_F(TweenTest, TheThreeHundredAndFirstTweenGrowsTheListWithOneWarning) {
  for (int i = 0; i < 300; ++i) Tween::DelayedCall(10.f, [] {});
  EXPECT_EQ(Lists().Capacity(TweenType::Update), 300);
  EXPECT_EQ(CountLogs("was adjusted"), 0);
  Tween::DelayedCall(10.f, [] {});
  EXPECT_EQ(Lists().Capacity(TweenType::Update), 350);
  EXPECT_EQ(CountLogs("[Tween]: The amount of the tweens (update) was adjusted. Current size - 350. "
                      "Change the default amount to prevent performance leak!"),
            1);
  for (int i = 0; i < 49; ++i) Tween::DelayedCall(10.f, [] {});
  EXPECT_EQ(CountLogs("was adjusted"), 1);
  Tween::DelayedCall(10.f, [] {}, false, TweenType::Late);  // the late list starts at 0
  EXPECT_EQ(CountLogs("[Tween]: The amount of the tweens (late) was adjusted. Current size - 50."), 1);
  Frames(1);
  EXPECT_EQ(Lists().Count(TweenType::Update), 350);
}

TEST_F(TweenTest, NextFrameOnThePhysicsStepListHonoursItsOffset) {
  std::uint64_t requestedAt = 0, firedOffset1 = 0, firedOffset0 = 0;
  // Requested from inside a physics-step tick, as the car does after a contact.
  Tween::DelayedCall(0.f, [&] {
    requestedAt = Tween::FixedUpdateFramesCount();
    Tween::NextFrame([&] { firedOffset1 = Tween::FixedUpdateFramesCount(); }, 1, false, TweenType::Fixed);
    Tween::NextFrame([&] { firedOffset0 = Tween::FixedUpdateFramesCount(); }, 0, false, TweenType::Fixed);
  }, false, TweenType::Fixed);
  Frames(12);
  ASSERT_NE(requestedAt, 0u);
  EXPECT_EQ(firedOffset0, requestedAt);  // the same pass
  EXPECT_EQ(firedOffset1, requestedAt + 1);
  EXPECT_EQ(Tween::NextFrame([] {}, 1, false, static_cast<TweenType>(7)), nullptr);
}

TEST_F(TweenTest, WaitForConditionRunsEveryTickUntilItCompletes) {
  int ticks = 0, completed = 0;
  Tween::DoWaitForCondition([&](TweenCaseCondition* c) {
    if (++ticks == 5) c->Complete();
  })->OnComplete([&] { ++completed; });
  Frames(20);
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, ACollectionCompletesWhenAllItsTweensHave) {
  auto begun = Tween::BeginTweenCaseCollection();
  Tween::DelayedCall(0.1f, [] {});
  Tween::DelayedCall(0.3f, [] {});
  auto collection = Tween::EndTweenCaseCollection();
  Tween::DelayedCall(0.05f, [] {});  // started after the collection closed
  ASSERT_EQ(collection, begun);
  int done = 0;
  collection->OnComplete([&] { ++done; });
  EXPECT_EQ(collection->tweensCount, 2);
  Frames(10);
  EXPECT_FALSE(collection->IsComplete());
  EXPECT_EQ(done, 0);
  Frames(15);
  EXPECT_TRUE(collection->IsComplete());
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ALaterTweenComponentStaysIdle) {
  GameObject::Create("second")->AddComponent<Tween>();
  float value = 0.f;
  Tween::DoFloat(0.f, 1.f, 1.f, [&](float v) { value = v; });
  Frames(30);
  EXPECT_NEAR(value, 0.5f, 0.01f);  // ticked once per frame, not twice
}
