// The pedestrian: its walk, being stopped and resuming, and being knocked down, which loses
// the level and opens the defeat page after the configured delay.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "board_fixture.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "kit/core/routine_mgr.h"

using namespace boardtest;
using namespace engine;

namespace {

constexpr float kNear = 0.1f;

class PedestrianTest : public BoardTest {
 protected:
  // 7 x 7 boards. Level 1: a pedestrian standing on its only waypoint (3, 3), a car below
  // it (rows 5-6) and one above it (rows 1-2), both heading 0. Level 2: a pedestrian
  // walking row 3 from column 1 to column 5. Level 3: the same walk with a car standing in
  // column 4 (rows 2-3).
  void SetUp() override {
    BoardTest::SetUp();
    AddLevel(LevelJson(4, 4, {{kCar, 0, 0}}));
    AddLevel(LevelJson(7, 7, {{kCar, 3, 5, 0}, {kCar, 3, 1, 0}}, {{kPedestrian, 3, 3, 0}}, {{3, 3}}));
    AddLevel(LevelJson(7, 7, {{kCar, 6, 0, 0}}, {{kPedestrian, 1, 3, 0}}, {{1, 3}, {5, 3}}));
    AddLevel(LevelJson(7, 7, {{kCar, 4, 2, 0}}, {{kPedestrian, 1, 3, 0}}, {{1, 3}, {5, 3}}));
    StartGame(1);
  }
  // Clears the board as the level-complete page does and puts a level on it afresh (the
  // walk starts again from its first waypoint).
  void Board(int id) {
    LevelController::DestroyLevel();
    LevelController::InitLevel(db->GetLevel(id));
    ASSERT_NE(Person(), nullptr);
  }
  static const engine::Prefab* DefeatPage() { return ConfigManager::UIConfig()->Defeat(); }
  static bool Near(const Vector3& a, const Vector3& b) { return glm::length(a - b) < kNear; }
  static float Yaw(const PeopleController* p) {
    float y = std::fmod(p->EulerAngles().y, 360.f);
    return y < 0 ? y + 360.f : y;
  }
};

TEST(PedestrianFacing, AKnockedDownPedestrianFacesTheOncomingCar) {
  struct Case {
    Vector3 carDirection;
    float yaw;
  };
  const Case cases[] = {{{0, 0, -1}, 0}, {{0, 0, 1}, 180}, {{-1, 0, 0}, 90}, {{1, 0, 0}, -90}};
  for (const Case& c : cases) EXPECT_EQ(PeopleController::FacingYaw(c.carDirection), c.yaw);
}

TEST_F(PedestrianTest, WithTwoWaypointsItWalksThereAndBackAtTwoUnitsASecond) {
  Board(2);
  PeopleController* p = Person();
  const Vector3 a(1.5f, 0, 3.5f), b(5.5f, 0, 3.5f);
  ASSERT_TRUE(Near(p->Position(), a));
  struct Check {
    double at;
    Vector3 where;
    float yaw;
  };
  // Samples between the turns (waits end on frame boundaries, so a frame or two of slack).
  const Check checks[] = {{1.0, {3.5f, 0, 3.5f}, 90},  {1.9, {5.3f, 0, 3.5f}, 90}, {3.0, {3.5f, 0, 3.5f}, 270},
                          {3.9, {1.7f, 0, 3.5f}, 270}, {5.05, {3.5f, 0, 3.5f}, 90}};
  double now = 0;
  for (const Check& c : checks) {
    Run(c.at - now);
    now = c.at;
    EXPECT_TRUE(Near(p->Position(), c.where)) << "at " << c.at << " s: " << p->Position().x;
    EXPECT_NEAR(Yaw(p), c.yaw, 0.5) << "at " << c.at << " s";
  }
  EXPECT_FALSE(p->isPersonStoped);
}

TEST_F(PedestrianTest, WithOneWaypointItStandsStill) {
  Board(1);
  PeopleController* p = Person();
  const Vector3 start = p->Position();
  EXPECT_TRUE(Near(start, {3.5f, 0, 3.5f}));
  Run(3.0);
  EXPECT_EQ(p->Position(), start);
}

TEST_F(PedestrianTest, AStandingCarInTheWayStopsItUntilTheCarHasGoneThenItFinishesTheSegment) {
  Board(3);
  PeopleController* p = Person();
  MovableController* car = Car(0);
  ASSERT_TRUE(RunUntil([&] { return p->isPersonStoped; }, 2.0)) << "the pedestrian walked through the car";
  ASSERT_NE(p->transAnimator, nullptr);
  const Vector3 stopped = p->Position();
  EXPECT_LT(stopped.x, 4.f);
  Run(2.0);
  EXPECT_EQ(p->Position(), stopped);
  EXPECT_TRUE(p->isPersonStoped);
  EXPECT_FALSE(GameController::LevelFailed) << "a standing car does not knock anyone down";
  // The car leaves (a player could not do this, but the box test only asks where it is).
  logs.clear();
  car->SetPosition({6.5f, 0, 1});
  Frames(2);
  EXPECT_FALSE(p->isPersonStoped);
  EXPECT_NE(std::find(logs.begin(), logs.end(), "update physics no block"), logs.end());
  // The interrupted segment ends at the second waypoint, then the walk goes back.
  const float rest = (5.5f - stopped.x) / 2.f;
  EXPECT_TRUE(RunUntil([&] { return Near(p->Position(), {5.5f, 0, 3.5f}); }, rest + 0.2)) << p->Position().x;
  Run(0.5);
  EXPECT_LT(p->Position().x, 5.f);
  EXPECT_NEAR(Yaw(p), 270.f, 0.5);
}

TEST_F(PedestrianTest, AMovingCarKnocksItDownTheThrowAnimationDependsOnTheAppearance) {
  struct Case {
    int appearance;  // active child of the pedestrian
    int car;         // 0 drives up (forwards), 1 drives down (backwards)
    const char* carState;
    float yaw;
  };
  const Case cases[] = {{0, 0, "ThrowFront", 180}, {0, 1, "ThrowBack", 0}, {1, 0, "Idle", 180},
                        {2, 1, "Idle", 0},         {3, 0, "ThrowFront", 180}, {5, 0, "Idle", 180},
                        {7, 1, "Idle", 0},         {8, 0, "ThrowFront", 180}};
  const Vector3 restPosition = Car(0)->transform()->GetChild(0)->localPosition();
  const Vector3 restEuler = Car(0)->transform()->GetChild(0)->localEulerAngles();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "appearance " << c.appearance << ", car " << c.car);
    Board(1);
    PeopleController* p = Person();
    Transform* t = p->transform();
    ASSERT_GT(t->childCount(), 8);
    for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(i == c.appearance);
    MovableController* car = Car(c.car);
    // A car reused after a throw has its body back in place and its animator on.
    Transform* bodyPart = car->transform()->GetChild(0);
    EXPECT_EQ(bodyPart->localPosition(), restPosition);
    EXPECT_EQ(bodyPart->localEulerAngles(), restEuler);
    EXPECT_TRUE(bodyPart->gameObject()->GetComponent<Animator>()->enabled());
    Swipe(car, FingerFor({0, 0, c.car == 0 ? 1.f : -1.f}));
    ASSERT_TRUE(RunUntil([&] { return GameController::LevelFailed; }, 2.0));
    const double knocked = Time::time;
    EXPECT_TRUE(p->isKnockDown);
    EXPECT_FALSE(GameController::canReSetLevel);
    EXPECT_FALSE(car->isMoving);
    EXPECT_NEAR(Yaw(p), std::fmod(c.yaw + 360.f, 360.f), 0.5);
    Frames(2);
    Animator* body = car->transform()->GetChild(0)->gameObject()->GetComponent<Animator>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(std::string(body->GetCurrentStateName()), c.carState);
    // The car stays where it hit the pedestrian; the page comes after the delay, not at once.
    const Vector3 where = car->Position();
    RunUntil([&] { return Time::time - knocked >= 0.9; }, 1.0);
    EXPECT_FALSE(UIManager::IsOpened(DefeatPage()));
    RunUntil([&] { return Time::time - knocked >= 1.05; }, 1.0);
    EXPECT_TRUE(UIManager::IsOpened(DefeatPage()));
    EXPECT_EQ(car->Position(), where);
    // Back to play for the next case.
    UIManager::Close(DefeatPage());
    Run(1.0);
    GameController::LevelFailed = false;
    GameController::canReSetLevel = true;
  }
}

}  // namespace

// Every walking level starts a walk routine; the one before must be freed with its state
// object, or a long run grows by both with every such level and slows down.
TEST_F(PedestrianTest, FiftyWalkingLevelsHoldNoMoreObjectsOrRoutinesThanOne) {
  const auto held = [] {
    return std::tuple{World::Get().Objects().size(), RoutineMgr::HeldCount(), World::Get().RunningRoutineCount()};
  };
  // Three seconds each: longer than a segment's wait, at which a stopped walk ends.
  Board(2);
  Run(3);
  const auto afterOne = held();
  for (int i = 0; i < 49; ++i) {
    Board(2);
    Run(3);
  }
  EXPECT_EQ(held(), afterOne);
}
