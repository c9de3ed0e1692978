// Board input: the press on a car, the drag threshold, the direction a swipe picks from the
// car's heading, and presses that must start nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "board_fixture.h"
#include "engine/core/scene.h"

using namespace boardtest;
using namespace engine;

namespace {

class BoardInputTest : public BoardTest {
 protected:
  // Level 0 is a placeholder (the first level carries the tutorial marks); level 1+i holds
  // one car in the middle of a 7 x 7 board at heading kHeadings[i].
  static constexpr int kHeadings[4] = {0, 90, -90, 180};
  void SetUp() override {
    BoardTest::SetUp();
    AddLevel(LevelJson(4, 4, {{kCar, 0, 0}}));
    for (int heading : kHeadings) {
      // Front-left cells that put a 1 x 2 car over the middle cells at each heading.
      const Placed at = heading == 0 ? Placed{kCar, 3, 2, 0}
                        : heading == 90 ? Placed{kCar, 3, 3, 90}
                        : heading == -90 ? Placed{kCar, 3, 3, -90}
                                         : Placed{kCar, 3, 4, 180};
      AddLevel(LevelJson(7, 7, {at}));
    }
    StartGame(1);
    handler = FindObjectOfType<UITouchHandler>();
    ASSERT_NE(handler, nullptr);
  }
  // Puts the level with heading kHeadings[i] on the board afresh.
  void Board(int i) {
    LevelController::InitLevel(db->GetLevel(1 + i));
    Frames(1);
    ASSERT_EQ(LevelObjectsSpawner::MovablesCount(), 1);
  }
  // A press on the car at a whole pixel, so drag lengths are exact.
  static Vector2 PressPoint(const MovableController* car) {
    const Vector2 p = ScreenOf(car);
    return {std::round(p.x), std::round(p.y)};
  }
  UITouchHandler* handler = nullptr;
};

TEST_F(BoardInputTest, ADragMustBeLongerThanFiftyPixels) {
  struct Case {
    Vector2 finger;
    bool sends;
  };
  const Case cases[] = {{{0, 50}, false}, {{0, 51}, true}, {{30, 40}, false}, {{-36, -36}, true}};
  for (const Case& c : cases) {
    Board(0);
    UITouchHandler::CanReplay = false;
    MovableController* car = Car(0);
    const Vector2 p = PressPoint(car);
    Press(p);
    ASSERT_TRUE(handler->isMouseDown) << "the press did not reach the car";
    EXPECT_EQ(handler->dragData.Movable, car);
    MoveTo(p + c.finger);
    EXPECT_EQ(car->isMoving, c.sends) << c.finger.x << "," << c.finger.y;
    EXPECT_EQ(UITouchHandler::CanReplay, c.sends);
    // One drag sends one car once: the drag is over once it did.
    EXPECT_EQ(handler->isMouseDown, !c.sends);
    Release(p + c.finger);
    EXPECT_FALSE(handler->isMouseDown);
  }
}

TEST_F(BoardInputTest, TheCarsHeadingAndTheDragsSignPickTheDirection) {
  struct Case {
    int heading;  // index into kHeadings
    Vector2 finger;
    Vector3 direction;
    bool backwards;
  };
  const Vector3 px(1, 0, 0), nx(-1, 0, 0), pz(0, 0, 1), nz(0, 0, -1);
  const Case cases[] = {
      {0, {0, 120}, pz, false},     {0, {0, -120}, nz, true},
      {0, {120, 0}, pz, false},     // straight sideways: the zero component counts as positive
      {0, {120, -8}, nz, true},     // mostly sideways: the small component along the car decides
      {1, {120, 0}, px, false},     {1, {-120, 0}, nx, true},     {1, {0, 120}, px, false},
      {2, {120, 0}, px, true},      {2, {-120, 0}, nx, false},    // −90 travels along X like 90
      {3, {0, 120}, pz, true},      {3, {0, -120}, nz, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "heading " << kHeadings[c.heading] << ", finger " << c.finger.x << ","
                                    << c.finger.y);
    Board(c.heading);
    MovableController* car = Car(0);
    Swipe(car, c.finger);
    ASSERT_TRUE(car->isMoving);
    EXPECT_EQ(car->movementDirection, c.direction);
    EXPECT_EQ(car->isMovingBackwards, c.backwards);
  }
}

TEST_F(BoardInputTest, PressesThatFindNoSelectableCarStartNoDrag) {
  Board(0);
  MovableController* car = Car(0);
  // Empty board: the corner cell.
  SwipeAt(ScreenOf(Vector3(0.5f, 0, 0.5f)), {0, 120});
  EXPECT_FALSE(car->isMoving);
  // A greyed car.
  car->SetInteractable(false);
  Press(ScreenOf(car));
  EXPECT_FALSE(handler->isMouseDown);
  MoveTo(ScreenOf(car) + Vector2(0, 120));
  Release(ScreenOf(car) + Vector2(0, 120));
  EXPECT_FALSE(car->isMoving);
  // Touch switched off.
  car->SetInteractable(true);
  UITouchHandler::Enabled = false;
  Swipe(car, {0, 120});
  EXPECT_FALSE(car->isMoving);
}

TEST_F(BoardInputTest, DragsAfterTheLevelIsLostDoNothing) {
  Board(0);
  MovableController* car = Car(0);
  const Vector2 p = ScreenOf(car);
  Press(p);  // a drag under way ...
  ASSERT_TRUE(handler->isMouseDown);
  GameController::LevelFailed = true;  // ... when the level is lost
  MoveTo(p + Vector2(0, 120));
  Release(p + Vector2(0, 120));
  EXPECT_FALSE(car->isMoving);
  Swipe(car, {0, 120});
  EXPECT_FALSE(car->isMoving);
  EXPECT_FALSE(UITouchHandler::CanReplay);
}

}  // namespace
