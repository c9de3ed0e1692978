// The creation operations move the right property of their target.
#include <gtest/gtest.h>

#include "tween_fixture.h"

using namespace engine;

namespace {
// Stands for an image, text or sprite renderer: anything with a colour.
class FakeGraphic : public Component {
 public:
  // KDOFade and KDOColor read and write the colour through this pair; the class has no other base
  // than Component.
  Color color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }

 private:
  Color color_{1, 1, 1, 1};
};
}  // namespace

TEST_F(TweenTest, TransformOperationsMoveTheirPropertyFromWhereItWas) {
  Transform* t = GameObject::Create("box")->transform();
  t->SetLocalPosition({2, 0, 0});
  KDOLocalMove(t, Vector3(4, 0, 0), 1.f);
  KDOScale(t, 3.f, 1.f);
  // Half of the one-second tweens: x is midway from 2 to 4, and the scale midway from 1 to 3.
  Frames(30);
  EXPECT_NEAR(t->localPosition().x, 3.f, 0.01f);
  EXPECT_NEAR(t->localScale().y, 2.f, 0.01f);
  // One frame more than the remaining 30, so rounding in the summed frame times cannot leave the
  // tween just short of its end.
  Frames(31);
  EXPECT_EQ(t->localPosition(), Vector3(4, 0, 0));
  EXPECT_EQ(t->localScale(), Vector3(3.f));

  // With a duration of zero the move is complete after one frame, and x and z keep their values.
  KDOMoveY(t, 5.f, 0.f);
  Frames(1);
  EXPECT_EQ(t->position(), Vector3(4, 5, 0));
}

TEST_F(TweenTest, BackOutOvershootsTheEndPointBeforeSettling) {
  Transform* t = GameObject::Create("box")->transform();
  KDOLocalMoveX(t, 1.f, 1.f)->SetEasing(Ease::Type::BackOut);
  float highest = 0.f;
  // Seventy frames outlast the one-second tween. Sampling after each frame catches the peak, which
  // is about 1.375 near the middle.
  for (int i = 0; i < 70; ++i) {
    Frames(1);
    highest = std::max(highest, t->localPosition().x);
  }
  EXPECT_GT(highest, 1.3f);
  EXPECT_EQ(t->localPosition().x, 1.f);
}

TEST_F(TweenTest, PathSharesProgressBySegmentLength) {
  Transform* t = GameObject::Create("car")->transform();
  // 1 unit along X, then 3 units along Z: a quarter of the time covers the first leg.
  KDoPath(t, {Vector3(1, 0, 0), Vector3(1, 0, 3)}, 1.f);
  Frames(15);
  EXPECT_NEAR(t->position().x, 1.f, 0.01f);
  EXPECT_NEAR(t->position().z, 0.f, 0.01f);
  Frames(15);
  // Half the time covers 2 of the 4 units: the whole first leg and 1 along Z.
  EXPECT_NEAR(t->position().z, 1.f, 0.01f);
  Frames(31);
  EXPECT_EQ(t->position(), Vector3(1, 0, 3));
}

TEST_F(TweenTest, PushScaleGoesToTheFirstScaleThenTheSecond) {
  Transform* t = GameObject::Create("prop")->transform();
  KDOPushScale(t, 2.f, 1.5f, 0.5f, 0.5f);
  Frames(30);
  EXPECT_NEAR(t->localScale().x, 2.f, 0.01f);
  Frames(15);
  // Frame 45 is halfway through the second stage, between 2 and 1.5.
  EXPECT_NEAR(t->localScale().x, 1.75f, 0.01f);
  Frames(16);
  EXPECT_EQ(t->localScale(), Vector3(1.5f));
}

TEST_F(TweenTest, ColourAndFadeWorkOnAnyColouredComponent) {
  auto* g = GameObject::Create("image")->AddComponent<FakeGraphic>();
  KDOFade(g, 0.f, 0.5f);
  Frames(31);
  EXPECT_EQ(g->color().a, 0.f);
  EXPECT_EQ(g->color().r, 1.f);
  // Starts from the colour the fade left, (1, 1, 1, 0), so after half the time red has fallen to
  // 0.5 and alpha has risen to 0.5.
  KDOColor(g, Color(0, 0, 1, 1), 0.5f);
  Frames(15);
  EXPECT_NEAR(g->color().r, 0.5f, 0.01f);
  EXPECT_NEAR(g->color().a, 0.5f, 0.01f);
}

TEST_F(TweenTest, ActionGetsTheEasedProgress) {
  float last = -1.f;
  KDOAction(0.f, 1.f, [&](float, float, float k) { last = k; }, 1.f)->SetEasing(Ease::Type::QuadIn);
  Frames(30);
  // The third argument is progress after easing: 0.5 squared is 0.25.
  EXPECT_NEAR(last, 0.25f, 0.01f);
  Frames(31);
  EXPECT_EQ(last, 1.f);
}

TEST_F(TweenTest, ACustomCurveIsReadOverItsOwnTimeUntilAnEasingReplacesIt) {
  float last = -1.f;
  // A curve whose last key sits at t = 2: progress p reads the curve at 2p.
  TweenCase* c = KDOAction(0.f, 1.f, [&](float, float, float k) { last = k; }, 1.f)
                     ->EnableCustomEasing([](float t) { return t * t / 4.f; }, 2.f);
  Frames(30);
  EXPECT_NEAR(last, 0.25f, 0.01f);
  // The switch happens midway and progress is kept: at frame 45 Linear gives 0.75, where the old
  // curve would give 1.5 * 1.5 / 4 = 0.5625.
  c->SetEasing(Ease::Type::Linear);
  Frames(15);
  EXPECT_NEAR(last, 0.75f, 0.01f);
}
