// Whether another finishing car would run into a car that enters its road now.
#include <gtest/gtest.h>

#include "level_fixture.h"

using namespace leveltest;
using namespace engine;

namespace {
enum class Road { Top, Right, Bottom, LeftOut, None };
const char* Name(Road r) {
  static const char* names[] = {"top", "right", "bottom", "left-out", "none"};
  return names[static_cast<int>(r)];
}
}  // namespace

class FinishingCarsTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    // Two short cars (length 2) and two vans (length 3).
    AddLevel(6, 8, {{kShort, 0, 0}, {kShort, 1, 0}, {kVan, 2, 0}, {kVan, 3, 0}});
    StartGame();
    UntilPlaying();
    ASSERT_EQ(LevelObjectsSpawner::MovablesCount(), 4);
  }
  static Transform* RoadOf(Road r) {
    EnvironmentController* e = LevelController::Environment;
    switch (r) {
      case Road::Top: return e->topRoad;
      case Road::Right: return e->rightRoad;
      case Road::Bottom: return e->bottomRoad;
      case Road::LeftOut: return e->leftOutRoad;
      case Road::None: break;
    }
    return nullptr;
  }
  // The car drives into the road's trigger from `position` and starts its exit route.
  static void EnterRoad(MovableController* car, Road r, const Vector3& position) {
    car->SetPosition(position);
    car->isMoving = true;
    car->OnTriggerEnter(RoadOf(r)->gameObject()->GetComponent<BoxCollider>());
    ASSERT_TRUE(car->IsFinishing());
  }
  static void ClearAll() {
    for (MovableController* car : Cars()) car->Disable();
  }
  // A point `distance` units from the finish of the road `r` (all on one line).
  static Vector3 FromFinish(Road r, float distance) {
    return LevelController::GetFinishPosition(RoadOf(r)) + Vector3(distance, 0, 0);
  }
};

TEST_F(FinishingCarsTest, TheRoadsMarginsAndIntegerLengthsDecide) {
  struct Case {
    Road current, other;
    int currentCar, otherCar;  // index in the list: 0, 1 short (2); 2, 3 vans (3)
    float dCurrent, dOther;    // distances to the finish of the current car's road
    bool close;
  };
  const Case cases[] = {
      // The top road only minds cars on the top road.
      {Road::Top, Road::Top, 0, 1, 10, 20, true},
      {Road::Top, Road::Top, 0, 1, 10, 25.5f, false},  // d 15.5 is not below 13 + 2
      {Road::Top, Road::Right, 0, 1, 10, 11, false},
      // The other car is nearer the finish than the current one: it has passed.
      {Road::Top, Road::Top, 0, 1, 20, 10, false},
      // A car on the feeding road counts only within 2 + (sum of lengths) / 2.
      {Road::Right, Road::Top, 0, 1, 10, 13.5f, true},
      {Road::Right, Road::Top, 0, 1, 10, 14.5f, false},
      {Road::Right, Road::Right, 0, 1, 10, 14.5f, true},
      {Road::Right, Road::Bottom, 0, 1, 10, 11, false},
      {Road::Right, Road::LeftOut, 0, 1, 10, 11, false},
      {Road::Bottom, Road::Right, 0, 1, 10, 13.5f, true},
      {Road::Bottom, Road::Right, 0, 1, 10, 14.5f, false},
      {Road::Bottom, Road::Top, 0, 1, 10, 11, false},
      {Road::Bottom, Road::LeftOut, 0, 1, 10, 11, false},
      {Road::LeftOut, Road::Bottom, 0, 1, 10, 13.5f, true},
      {Road::LeftOut, Road::Bottom, 0, 1, 10, 14.5f, false},
      {Road::LeftOut, Road::Right, 0, 1, 10, 11, false},
      {Road::LeftOut, Road::Top, 0, 1, 10, 11, false},
      // Without a road nothing is skipped and the margin is 13.
      {Road::None, Road::Right, 0, 1, 10, 20, true},
      // Lengths are halved in integers: a van's h is 1, so a van a quarter ahead has passed...
      {Road::Top, Road::Top, 2, 3, 10.25f, 10, false},
      // ...and a short car and a van add up to L = 5 / 2 = 2, not 2.5.
      {Road::Right, Road::Top, 0, 2, 10, 14.25f, false},
      {Road::Right, Road::Top, 0, 2, 10, 13.75f, true},
      // Two vans: L = 3.
      {Road::Top, Road::Top, 2, 3, 10, 25.9f, true},
      {Road::Top, Road::Top, 2, 3, 10, 26.1f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "current on " << Name(c.current) << " at " << c.dCurrent << ", other on "
                                    << Name(c.other) << " at " << c.dOther);
    ClearAll();
    MovableController* current = Cars()[static_cast<size_t>(c.currentCar)];
    MovableController* other = Cars()[static_cast<size_t>(c.otherCar)];
    const Road measured = c.current == Road::None ? Road::LeftOut : c.current;
    EnterRoad(other, c.other, FromFinish(measured, c.dOther));
    current->SetRoad(RoadOf(c.current));
    current->SetPosition(FromFinish(measured, c.dCurrent));
    EXPECT_EQ(LevelController::IsOtherFinishingMovableClose(current), c.close);
  }
}

TEST_F(FinishingCarsTest, CarsNotFinishingOrThemselvesWaitingAreIgnored) {
  MovableController* current = Cars()[0];
  MovableController* waiting = Cars()[1];
  MovableController* ahead = Cars()[2];
  // `ahead` is on the top road first; `waiting` enters right behind it and must wait.
  EnterRoad(ahead, Road::Top, FromFinish(Road::Top, 12));
  EnterRoad(waiting, Road::Top, FromFinish(Road::Top, 11));
  ASSERT_TRUE(waiting->IsWaitingForOtherCarToPass());
  ahead->Disable();  // gone: no longer finishing
  current->SetRoad(RoadOf(Road::Top));
  current->SetPosition(FromFinish(Road::Top, 10));
  EXPECT_FALSE(LevelController::IsOtherFinishingMovableClose(current));
  // The car itself is never its own obstacle.
  EXPECT_FALSE(LevelController::IsOtherFinishingMovableClose(waiting));
  EXPECT_FALSE(LevelController::IsOtherFinishingMovableClose(nullptr));
}
