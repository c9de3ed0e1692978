/*
 * Runs tweens and sequences for set spans of engine time and compares the tweened values with ones
 * worked out by hand. A test builds its tweens through PageTween or the Do shortcuts, lets
 * Engine::RunSeconds advance the clock, then reads back the variable or transform that the tween
 * writes to. Time adds up over the RunSeconds calls of one test, so an expectation depends on the
 * sum of the calls above it. Checks made in mid-motion carry a tolerance, while a finished tween
 * must sit on its target.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/page_tween.h"
#include "engine/anim/tween_shortcuts.h"
#include "engine/core/game_object.h"
#include "tests/anim/anim_fixture.h"

using namespace engine;

namespace {

using PageTweenTest = AnimTest;

// A float owned by the test, tweened through a getter and a setter.
struct Value {
  float v = 0;
  // Both lambdas capture this, so a Value must stay at its address and outlive the tween's last
  // run. Linear easing makes halfway in time halfway in value, which the expected numbers rely on.
  Tween To(float end, float duration) {
    return PageTween::To([this] { return v; }, [this](float x) { v = x; }, end, duration).SetEase(TweenEase::Linear);
  }
};

TEST_F(PageTweenTest, SequencePlacesAppendJoinIntervalsAndCallbacks) {
  Value a{5}, b, c;
  int calls = 0;
  Tween seq = PageTween::NewSequence();
  // Join starts b together with a, so the timeline is: wait until 1 s, a and b from 1 to 1.5 s, c
  // from 1.5 to 2 s, and the callback at 2 s.
  seq.AppendInterval(1.f).Append(a.To(1, 0.5f)).Join(b.To(2, 0.5f)).Append(c.To(1, 0.5f)).AppendCallback([&] { ++calls; });
  EXPECT_FLOAT_EQ(seq.Duration(), 2.f);

  Engine::RunSeconds(0.9);
  EXPECT_FLOAT_EQ(a.v, 5.f);  // not reached yet: its start value is read when it starts
  EXPECT_FLOAT_EQ(b.v, 0.f);
  Engine::RunSeconds(0.35);  // 1.25 s
  // A quarter second into a half-second tween is halfway: a goes from 5 to 1 and stands at 3, b
  // goes from 0 to 2 and stands at 1.
  EXPECT_NEAR(a.v, 3.f, 0.1f);
  EXPECT_NEAR(b.v, 1.f, 0.05f);
  EXPECT_FLOAT_EQ(c.v, 0.f);
  Engine::RunSeconds(0.5);  // 1.75 s
  EXPECT_FLOAT_EQ(a.v, 1.f);
  EXPECT_FLOAT_EQ(b.v, 2.f);
  EXPECT_NEAR(c.v, 0.5f, 0.05f);
  EXPECT_EQ(calls, 0);
  Engine::RunSeconds(0.5);
  EXPECT_FLOAT_EQ(c.v, 1.f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(seq.IsActive());  // auto-killed on completion
  Engine::RunSeconds(0.5);
  EXPECT_EQ(calls, 1);
}

TEST_F(PageTweenTest, InsertAndPrependIntervalShiftTheTimeline) {
  Value a, b;
  Tween seq = PageTween::NewSequence();
  // Insert puts b at 0.5 s, overlapping a, and PrependInterval then pushes both back by 0.5 s. So
  // a runs from 0.5 to 1.5 s and b from 1 to 2 s.
  seq.Append(a.To(1, 1.f)).Insert(0.5f, b.To(1, 1.f)).PrependInterval(0.5f);
  EXPECT_FLOAT_EQ(seq.Duration(), 2.f);
  Engine::RunSeconds(1.0);
  EXPECT_NEAR(a.v, 0.5f, 0.05f);
  EXPECT_NEAR(b.v, 0.0f, 0.05f);
  Engine::RunSeconds(1.0);
  EXPECT_FLOAT_EQ(a.v, 1.f);
  EXPECT_FLOAT_EQ(b.v, 1.f);
}

TEST_F(PageTweenTest, IndependentYoyoPulsesWhileTimeIsStoppedAndScaledOneStandsStill) {
  GameObject* button = GameObject::Create("Button");
  GameObject* other = GameObject::Create("Other");
  Tween pulse = DoScale(button->transform(), 1.1f, 1.f).SetEase(TweenEase::Linear).SetLoops(-1, LoopType::Yoyo).SetUpdate(true);
  DoScale(other->transform(), 2.f, 1.f).SetLoops(-1, LoopType::Yoyo);
  // Stopped before the first frame runs, so the tween on the scaled clock must not move its target
  // at all; that is why its scale is compared exactly at the end.
  Time::timeScale = 0.f;

  Engine::RunSeconds(0.5);
  EXPECT_NEAR(button->transform()->localScale().x, 1.05f, 0.005f);
  Engine::RunSeconds(1.0);  // 1.5 s: on the way back
  EXPECT_NEAR(button->transform()->localScale().x, 1.05f, 0.005f);
  Engine::RunSeconds(0.5);  // 2 s: back at the start
  EXPECT_NEAR(button->transform()->localScale().x, 1.f, 0.005f);
  // This makes 22.5 s in total: after 22 whole passes, an even number, the pulse is on its way up
  // again and halfway from 1 to 1.1.
  Engine::RunSeconds(20.5);
  EXPECT_NEAR(button->transform()->localScale().x, 1.05f, 0.005f);
  EXPECT_TRUE(pulse.IsPlaying());
  EXPECT_EQ(other->transform()->localScale(), Vec3::one);
}

TEST_F(PageTweenTest, RestartPlaysAKeptSequenceAgainFromItsBeginning) {
  GameObject* button = GameObject::Create("Next");
  Transform* t = button->transform();
  Tween open = PageTween::NewSequence();
  // Without auto-kill the handle survives completion, which the second Restart needs. Pause holds
  // the sequence back until the first one.
  open.AppendInterval(1.f).Append(DoScale(t, 1.f, 0.5f)).SetUpdate(true).SetAutoKill(false).Pause();

  for (int opening = 0; opening < 2; ++opening) {
    // A new object already has the scale the tween ends on, so without this reset there would be
    // no growth to see.
    t->SetLocalScale(Vec3::zero);
    open.Restart();
    Engine::RunSeconds(0.9);
    EXPECT_EQ(t->localScale(), Vec3::zero) << "opening " << opening;
    Engine::RunSeconds(0.7);
    EXPECT_EQ(t->localScale(), Vec3::one) << "opening " << opening;
    EXPECT_TRUE(open.IsActive());
    EXPECT_TRUE(open.IsComplete());
  }
}

TEST_F(PageTweenTest, RewindRestoresStartValuesAndStaysPaused) {
  Value a;
  Tween t = a.To(10, 1.f).SetAutoKill(false);
  Engine::RunSeconds(0.5);
  // Proves the tween has moved the value, so the zero after Rewind is a restored start and not an
  // untouched one.
  ASSERT_NEAR(a.v, 5.f, 0.2f);
  t.Rewind();
  EXPECT_FLOAT_EQ(a.v, 0.f);
  Engine::RunSeconds(0.5);
  EXPECT_FLOAT_EQ(a.v, 0.f);
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  Engine::RunSeconds(1.1);
  EXPECT_FLOAT_EQ(a.v, 10.f);
}

TEST_F(PageTweenTest, DestroyedTargetKillsItsTweenSafely) {
  GameObject* coin = GameObject::Create("Coin");
  GameObject* kept = GameObject::Create("Kept");
  bool killed = false, completed = false;
  Tween alone = DoLocalMove(coin->transform(), Vector3{5, 0, 0}, 1.f).OnKill([&] { killed = true; }).OnComplete([&] {
    completed = true;
  });
  Tween seq = PageTween::NewSequence();
  // The coin's part fills the first 0.5 s, so the coin is destroyed in the middle of it and the
  // kept object's part has yet to begin.
  seq.Append(DoScale(coin->transform(), 2.f, 0.5f)).Append(DoScale(kept->transform(), 2.f, 0.5f));
  Engine::RunSeconds(0.2);
  GameObject::Destroy(coin);
  Engine::RunSeconds(1.5);
  EXPECT_FALSE(alone.IsActive());
  EXPECT_TRUE(killed);
  EXPECT_FALSE(completed);
  // The sequence only skips the dead part.
  EXPECT_EQ(kept->transform()->localScale(), (Vector3{2, 2, 2}));
}

TEST_F(PageTweenTest, KilledHandlesStayDeadWhenTheRecordIsReused) {
  Value a, b;
  Tween old = a.To(1, 1.f);
  old.Kill();
  Tween fresh = b.To(1, 1.f);
  // These calls go through a dead handle and must not reach fresh. A leaked Pause would stop it,
  // and leaked loops would have b in its second pass, near 0.1, at 1.1 s.
  old.Pause().SetLoops(3);
  old.Kill();
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(fresh.IsPlaying());
  Engine::RunSeconds(1.1);
  EXPECT_FLOAT_EQ(b.v, 1.f);
  EXPECT_FLOAT_EQ(a.v, 0.f);
}

TEST_F(PageTweenTest, KillByTargetOrIdAndKillWithCompletion) {
  GameObject* go = GameObject::Create("Page");
  Value a, b;
  int completes = 0;
  DoScale(go->transform(), 3.f, 1.f);
  a.To(1, 1.f).SetTarget(go->transform()).OnComplete([&] { ++completes; });
  b.To(4, 1.f).SetId("bubble").OnComplete([&] { ++completes; });
  EXPECT_TRUE(PageTween::IsTweening(go->transform()));
  // Targets are matched by the exact object given: the tween belongs to the transform, not to the
  // game object that owns it.
  EXPECT_FALSE(PageTween::IsTweening(go));

  // Passing true finishes the tweens before killing them, so both values jump to their ends and
  // a's OnComplete runs. KillById below is called without it and leaves b where it stood, with no
  // completion counted.
  EXPECT_EQ(PageTween::Kill(go->transform(), true), 2);
  EXPECT_FLOAT_EQ(a.v, 1.f);
  EXPECT_EQ(go->transform()->localScale(), (Vector3{3, 3, 3}));
  EXPECT_EQ(PageTween::KillById("bubble"), 1);
  EXPECT_FLOAT_EQ(b.v, 0.f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(PageTween::ActiveCount(), 0);
}

TEST_F(PageTweenTest, DelaysAndDelayedCallsFollowTheirClock) {
  Value a;
  int scaled = 0, unscaled = 0;
  a.To(1, 0.5f).SetDelay(0.5f);
  PageTween::DelayedCall(0.6f, [&] { ++scaled; });
  PageTween::DelayedCall(0.3f, [&] { ++unscaled; }, true);
  Engine::RunSeconds(0.45);
  EXPECT_FLOAT_EQ(a.v, 0.f);
  Time::timeScale = 0.f;
  Engine::RunSeconds(1.0);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 1);
  Time::timeScale = 1.f;
  // Only 0.45 s had passed on the scaled clock before the stop, so the 0.6 s call fires 0.15 s
  // into this run, and the delayed tween ends at 1 s of scaled time.
  Engine::RunSeconds(1.0);
  EXPECT_EQ(scaled, 1);
  EXPECT_FLOAT_EQ(a.v, 1.f);
}

TEST_F(PageTweenTest, RelativeMoveAddsToWhereTheTweenStarts) {
  GameObject* coin = GameObject::Create("Coin");
  coin->transform()->SetLocalPosition({10, 0, 0});
  DoLocalMove(coin->transform(), Vector3{3, -4, 0}, 0.5f).SetRelative();
  Engine::RunSeconds(0.6);
  EXPECT_EQ(coin->transform()->localPosition(), (Vector3{13, -4, 0}));
}

TEST_F(PageTweenTest, RestartLoopsOfASequenceReplayItsTweensFromTheirStart) {
  Value a;
  int steps = 0;
  Tween seq = PageTween::NewSequence();
  // One pass lasts 1 s, half tween and half wait. At 1.25 s the second pass is 0.25 s in, so a is
  // back at 0.5; the step callback also counts the last pass.
  seq.Append(a.To(1, 0.5f)).AppendInterval(0.5f).SetLoops(3).OnStepComplete([&] { ++steps; });
  Engine::RunSeconds(1.25);  // second pass, halfway through the tween
  EXPECT_NEAR(a.v, 0.5f, 0.05f);
  Engine::RunSeconds(2.0);
  EXPECT_FLOAT_EQ(a.v, 1.f);
  EXPECT_EQ(steps, 3);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(PageTweenTest, EveryEaseEndsExactlyOnItsTarget) {
  for (int i = 0; i < static_cast<int>(TweenEase::Count); ++i) {
    const auto ease = static_cast<TweenEase>(i);
    SCOPED_TRACE(TweenEaseName(ease));
    EXPECT_FLOAT_EQ(EvaluateEase(ease, 0.f), 0.f);
    // A curve that jumped to 1 only at the very end would still land on its target below, but
    // would fail here.
    EXPECT_NEAR(EvaluateEase(ease, 1.f - 1e-6f), 1.f, 5e-3f);  // continuous at the end
    Value v{2};
    PageTween::To([&] { return v.v; }, [&](float x) { v.v = x; }, 7.f, 0.3f).SetEase(ease);
    Engine::RunSeconds(0.4);
    EXPECT_FLOAT_EQ(v.v, 7.f);
  }
  // A few known midpoints: the curves are the named ones, not just any curve to 1.
  EXPECT_FLOAT_EQ(EvaluateEase(TweenEase::InQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(EvaluateEase(TweenEase::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(EvaluateEase(TweenEase::InOutQuad, 0.25f), 0.125f);
  EXPECT_GT(EvaluateEase(TweenEase::OutBack, 0.7f), 1.f);
  // The first bounce touches 1 at this time: 7.5625 times the square of 1/2.75 is 1.
  EXPECT_NEAR(EvaluateEase(TweenEase::OutBounce, 1.f / 2.75f), 1.f, 1e-5f);
}

TEST_F(PageTweenTest, VectorColourAndIntegerValuesInterpolatePerComponent) {
  Color c = Color::clear();
  int coins = 0;
  Vector2 p{0, 0};
  PageTween::To([&] { return c; }, [&](Color x) { c = x; }, Color{1, 0.5f, 0, 1}, 1.f).SetEase(TweenEase::Linear);
  PageTween::To([&] { return coins; }, [&](int x) { coins = x; }, 150, 1.f).SetEase(TweenEase::Linear);
  PageTween::To([&] { return p; }, [&](Vector2 x) { p = x; }, Vector2{10, -10}, 1.f).SetEase(TweenEase::Linear);
  Engine::RunSeconds(0.5);
  EXPECT_NEAR(c.g, 0.25f, 0.02f);
  EXPECT_NEAR(c.a, 0.5f, 0.02f);
  EXPECT_NEAR(coins, 75, 2);
  EXPECT_NEAR(p.y, -5.f, 0.2f);
  Engine::RunSeconds(0.6);
  EXPECT_EQ(coins, 150);
  EXPECT_EQ(c, (Color{1, 0.5f, 0, 1}));
}

TEST_F(PageTweenTest, CallbacksMayKillAndCreateTweensMidTick) {
  Value a, b;
  Tween first = a.To(1, 0.2f);
  // The lambda goes on to use its captured b after killing its own tween, so the running callback
  // must stay alive until it returns, and a tween added during the tick must still play.
  first.OnUpdate([&] {
    if (a.v > 0.5f) {
      first.Kill();
      b.To(2, 0.2f);
    }
  });
  Engine::RunSeconds(1.0);
  EXPECT_FALSE(first.IsActive());
  EXPECT_LT(a.v, 1.f);
  EXPECT_FLOAT_EQ(b.v, 2.f);
}

}  // namespace
