// Obstacles and props: standing obstacles stay put, the gate never closes onto a car, a
// wobbling obstacle is not wobbled again, the hit animation's direction, and sign taps.
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "game/board/environment_props.h"

using namespace boardtest;
using namespace engine;

namespace {

class ObstacleTest : public BoardTest {
 protected:
  // On a 7 x 7 board: a cone in the middle (3, 3) with a car below it (rows 4-5) and one
  // above it (rows 1-2, heading 180); a gate over columns 0-1 of row 6; a car at (6, 0).
  void SetUp() override {
    BoardTest::SetUp();
    AddLevel(LevelJson(4, 4, {{kCar, 0, 0}}));
    AddLevel(LevelJson(7, 7, {{kCar, 3, 4, 0}, {kCar, 3, 2, 180}, {kCar, 6, 0, 0}},
                       {{kCone, 3, 3, 0}, {kGate, 0, 6, 0}}));
    StartGame(1);
    cone = Obstacle(0);
    gate = Obstacle(1);
    ASSERT_NE(cone, nullptr);
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(gate->isMoving && gate->blockingCollider && gate->movablePart);
  }
  ObstacleController* cone = nullptr;
  ObstacleController* gate = nullptr;
};

TEST_F(ObstacleTest, ObstaclesWithoutAMovementLoopNeverMove) {
  struct Case {
    const char* what;
    bool keepLoop, isMoving;
  };
  const Case cases[] = {{"empty loop", false, true}, {"moving switched off", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gate->Disable();
    if (!c.keepLoop) gate->movementData.clear();
    gate->isMoving = c.isMoving;
    gate->Init(gate->Data());
    const Vector3 bar = gate->movablePart->localPosition();
    const Vector3 where = cone->Position();
    for (int i = 0; i < 8; ++i) {
      Run(1.0);
      EXPECT_EQ(gate->movablePart->localPosition(), bar);
      EXPECT_TRUE(gate->blockingCollider->enabled());
      EXPECT_EQ(cone->Position(), where);
    }
  }
}

TEST_F(ObstacleTest, TheGateWaitsForACarToLeaveItsBoxBeforeClosing) {
  BoxCollider* box = gate->blockingCollider;
  const Vector3 closed = gate->movablePart->localPosition();
  ASSERT_TRUE(RunUntil([&] { return !box->enabled(); }, 5.0)) << "the gate never opened";
  Run(1.0);  // the opening move
  const Vector3 open = gate->movablePart->localPosition();
  ASSERT_NE(open, closed);
  // A car drives into the open gate and stays there.
  MovableController* car = Car(2);
  const Vector3 parked = car->Position();
  car->SetPosition(gate->Position());
  Run(6.0);  // well past the moment it would close
  EXPECT_FALSE(box->enabled());
  EXPECT_EQ(gate->movablePart->localPosition(), open);
  // Once the car has left, the gate closes right away.
  car->SetPosition(parked);
  ASSERT_TRUE(RunUntil([&] { return box->enabled(); }, 0.2));
  Run(1.0);
  EXPECT_EQ(gate->movablePart->localPosition(), closed);
}

TEST_F(ObstacleTest, AWobblingObstacleIsNotWobbledAgainButTheCarStillBumps) {
  MovableController* below = Car(0);
  MovableController* above = Car(1);
  Swipe(below, FingerFor({0, 0, 1}));
  ASSERT_TRUE(RunUntil([&] { return cone->IsTilting(); }, 2.0));
  const double started = Time::time;
  Swipe(above, FingerFor({0, 0, -1}));
  ASSERT_TRUE(RunUntil([&] { return above->isCollisionMovement; }, 1.0));
  const double secondHit = Time::time;
  ASSERT_LT(secondHit - started, 0.3) << "the second car must arrive while the cone still wobbles";
  ASSERT_TRUE(RunUntil([&] { return !cone->IsTilting(); }, 1.0));
  // One wobble of 0.08 + 0.12 + 0.1 s from the first hit, not restarted by the second.
  EXPECT_LT(Time::time - started, 0.3 + 0.05);
  ASSERT_TRUE(RunUntil([&] { return !above->isMoving && !above->isCollisionMovement; }, 1.0));
  EXPECT_EQ(above->Position(), Vector3(3.5f, 0, 5));  // rows 1 and 2 again
}

TEST_F(ObstacleTest, TheHitAnimationTriggerFollowsTheHitDirectionInTheObstaclesFrame) {
  struct Case {
    Vector3 v;
    const char* trigger;
  };
  const Case frame[] = {{{0, 0, 1}, "Collided Trigger"},
                        {{-1, 0, 0}, "Collided 90 Degrees Trigger"},
                        {{0, 0, -1}, "Collided 180 Degrees Trigger"},
                        {{1, 0, 0}, "Collided 270 Degrees Trigger"},
                        {{0.7f, 0, 0.7f}, nullptr}};
  for (const Case& c : frame) {
    const char* got = ObstacleCollisionAnimation::TriggerFor(c.v);
    EXPECT_STREQ(got ? got : "none", c.trigger ? c.trigger : "none");
  }
  // An obstacle at yaw 90 hit by a car driving +X (heading 90): the car comes from behind.
  struct Hit {
    int yaw;
    Vector3 direction;
    const char* trigger;
  };
  const Hit hits[] = {{90, {1, 0, 0}, "Collided 180 Degrees Trigger"},
                      {0, {0, 0, -1}, "Collided Trigger"},
                      {0, {1, 0, 0}, "Collided 90 Degrees Trigger"},
                      {-90, {0, 0, 1}, "Collided 90 Degrees Trigger"}};
  Animator* animator = cone->collisionAnimation->animator;
  ASSERT_NE(animator, nullptr);
  for (const Hit& h : hits) {
    SCOPED_TRACE(testing::Message() << "yaw " << h.yaw << " dir " << h.direction.x << "," << h.direction.z);
    for (const char* t : ObstacleCollisionAnimation::kTriggers) animator->ResetTrigger(t);
    cone->SetEulerAngles({0, static_cast<float>(h.yaw), 0});
    cone->Collide(h.direction);
    for (const char* t : ObstacleCollisionAnimation::kTriggers)
      EXPECT_EQ(animator->IsTriggerSet(t), std::string(t) == h.trigger) << t;
    Run(0.5);
  }
}

TEST_F(ObstacleTest, TappedSignsAnimateAtTheirOwnPace) {
  auto* arrow = FindObjectOfType<ArrowSign>();
  auto* building = FindObjectOfType<BuildingSign>();
  ASSERT_NE(arrow, nullptr);
  ASSERT_NE(building, nullptr);
  auto* handler = FindObjectOfType<UITouchHandler>();
  // Taps come from releases over the prop; props off screen are tapped the same way.
  auto tap = [&](Component* prop) { handler->Release(ScreenOf(prop->transform()->position() + Vector3(0, 1.6f, 0))); };
  auto* animator = arrow->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  Run(2.0);  // the first arrow needs two seconds since the sign was made
  struct Step {
    double wait;
    int state;  // arrowState after the tap
  };
  // Two taps within a second after the first arrow show only the first; later the second.
  // The pause is one second after the first and second arrows, two after the third and fourth.
  const Step steps[] = {{0.0, 1}, {0.5, 1}, {0.4, 1}, {0.2, 2}, {1.1, 3}, {1.1, 3}, {1.0, 0}, {1.1, 0}, {1.0, 1}};
  for (const Step& s : steps) {
    Run(s.wait);
    tap(arrow);
    EXPECT_EQ(arrow->arrowState, s.state) << "after " << s.wait;
  }
  tap(building);
  EXPECT_TRUE(building->hasFallen);
  EXPECT_TRUE(building->GetComponent<Animator>()->IsTriggerSet("Has Fallen Trigger"));
  Run(1.0);
  building->GetComponent<Animator>()->ResetTrigger("Has Fallen Trigger");
  tap(building);
  EXPECT_FALSE(building->GetComponent<Animator>()->IsTriggerSet("Has Fallen Trigger")) << "a sign falls once";
}

}  // namespace
