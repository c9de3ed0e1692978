// Contacts on the lot: the bump back into the cell the car fully reached, the wobble of the
// car that was hit, contacts during a bump, head-on meetings and the emoji window.
#include <gtest/gtest.h>

#include <cmath>

#include "board_fixture.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"

using namespace boardtest;
using namespace engine;

namespace {

// A float p for which (p − o) − d / 3 is exactly `tie` in float arithmetic, as the snap
// computes it; found among p's neighbours.
float TieFor(float tie, float o, float d) {
  float p = tie + o + d / 3.f;
  for (int i = 0; i < 256; ++i) p = std::nextafter(p, -INFINITY);
  for (int i = 0; i < 512; ++i, p = std::nextafter(p, INFINITY))
    if ((p - o) - d / 3.f == tie) return p;
  return NAN;
}

TEST(SnapPosition, PutsTheCarIntoTheLastCellItFullyReachedWithTiesToEven) {
  struct Case {
    Vector3 position, offset, direction;
    Vector3 expected;
  };
  const Vector3 o0(0.5f, 0, -1), o90(1, 0, -0.5f);
  const Case cases[] = {
      // Heading 0, driving +Z: 0.4 of a cell into the next row is not enough.
      {{3.5f, 0, 4.4f}, o0, {0, 0, 1}, {3.5f, 0, 4}},
      // ... 0.9 of a cell is.
      {{3.5f, 0, 4.9f}, o0, {0, 0, 1}, {3.5f, 0, 5}},
      // Backwards (−Z) the third is added instead.
      {{3.5f, 0, 3.6f}, o0, {0, 0, -1}, {3.5f, 0, 4}},
      {{3.5f, 0, 3.1f}, o0, {0, 0, -1}, {3.5f, 0, 3}},
      // Heading 90 along X, both ways; z stays on its cell line.
      {{4.3f, 0, 2.5f}, o90, {1, 0, 0}, {4, 0, 2.5f}},
      {{3.7f, 0, 2.5f}, o90, {-1, 0, 0}, {4, 0, 2.5f}},
      // Exact halves go to the even neighbour.
      {{TieFor(2.5f, 1, 1), 0, 2.5f}, o90, {1, 0, 0}, {3, 0, 2.5f}},
      {{TieFor(5.5f, 1, -1), 0, 2.5f}, o90, {-1, 0, 0}, {7, 0, 2.5f}},
      {{3.5f, 0, TieFor(4.5f, -1, -1)}, o0, {0, 0, -1}, {3.5f, 0, 3}},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(std::isnan(c.position.x) || std::isnan(c.position.z)) << c.expected.x << "," << c.expected.z;
    const Vector3 got = MovableController::SnapPosition(c.position, c.offset, c.direction);
    EXPECT_EQ(got, c.expected) << c.position.x << "," << c.position.z << " dir " << c.direction.x << ","
                               << c.direction.z;
  }
}

class BumpTest : public BoardTest {
 protected:
  // Level 1: on a 7 x 7 board, car 0 at the bottom of column 3 heading up, car 1 at the top
  // of the same column, car 2 beside it in column 4, and a cone in column 1 row 0 with car 3
  // below it. Level 2: two cars facing each other in column 3.
  void SetUp() override {
    BoardTest::SetUp();
    AddContactLevels();
    AddLevel(LevelJson(7, 7, {{kCar, 3, 5, 0}, {kCar, 3, 1, 180}}));
    StartGame(1);
  }
  static bool OnCell(const MovableController* car) {
    const Vector3 p = car->Position() - car->offset;
    return p.x == std::round(p.x) && p.z == std::round(p.z) && p.y == 0.f;
  }
  static bool Bumped(const MovableController* car) { return !car->isMoving && !car->isCollisionMovement; }
};

TEST_F(BumpTest, ACarRunningIntoAStandingOneSnapsBackAndOnlyTheStandingOneWobbles) {
  MovableController* mover = Car(0);
  MovableController* standing = Car(1);
  bool sawBump = false, sawWobble = false, moverTilted = false;
  const Vector3 rest = standing->collidablePart->localEulerAngles();
  Swipe(mover, FingerFor({0, 0, 1}));
  ASSERT_TRUE(mover->isMoving);
  ASSERT_TRUE(RunUntil([&] {
    sawBump |= mover->isCollisionMovement;
    sawWobble |= standing->IsTilting();
    moverTilted |= mover->IsTilting();
    return sawBump && Bumped(mover);
  }, 3.0));
  Run(0.5);
  EXPECT_TRUE(sawWobble);
  EXPECT_FALSE(moverTilted);
  EXPECT_FALSE(standing->IsTilting());  // the wobble ran to its end
  // Rows 2 and 3: the cells right below the standing car (rows 0 and 1).
  EXPECT_EQ(mover->Position(), Vector3(3.5f, 0, 4));
  EXPECT_TRUE(OnCell(mover));
  EXPECT_EQ(standing->Position(), Vector3(3.5f, 0, 6));
  EXPECT_FALSE(mover->IsFinishing());
  // The standing car's pose came back after the wobble.
  EXPECT_EQ(standing->collidablePart->localEulerAngles(), rest);
  // A bumped car can be sent again.
  Swipe(mover, FingerFor({0, 0, -1}));
  EXPECT_TRUE(mover->isMoving);
}

TEST_F(BumpTest, ASecondContactDuringABumpOnlyWobblesTheOtherObject) {
  MovableController* mover = Car(0);
  MovableController* first = Car(1);
  MovableController* second = Car(2);
  Swipe(mover, FingerFor({0, 0, 1}));
  ASSERT_TRUE(RunUntil([&] { return mover->isCollisionMovement; }, 3.0));
  ASSERT_TRUE(first->IsTilting());
  const Vector3 snapped = mover->Position();
  // A second contact reported while the bump runs (the same physics step or the next).
  Collision c;
  c.gameObject = second->gameObject();
  c.collider = second->GetComponent<BoxCollider>();
  c.transform = second->transform();
  mover->OnCollisionEnter(c);
  EXPECT_TRUE(second->IsTilting());
  EXPECT_EQ(mover->Position(), snapped);  // not snapped a second time
  ASSERT_TRUE(RunUntil([&] { return Bumped(mover); }, 1.0));
  EXPECT_EQ(mover->Position(), snapped);
}

TEST_F(BumpTest, TwoCarsDrivingIntoEachOtherBothBumpBackAndNeitherWobbles) {
  LevelController::InitLevel(db->GetLevel(2));
  Frames(1);
  MovableController* up = Car(0);
  MovableController* down = Car(1);
  bool tilted = false, upBumped = false, downBumped = false;
  Swipe(up, FingerFor({0, 0, 1}));
  Swipe(down, FingerFor({0, 0, -1}));
  ASSERT_TRUE(up->isMoving && down->isMoving) << "both must be on their way before they meet";
  ASSERT_TRUE(RunUntil([&] {
    tilted |= up->IsTilting() || down->IsTilting();
    upBumped |= up->isCollisionMovement;
    downBumped |= down->isCollisionMovement;
    return upBumped && downBumped && Bumped(up) && Bumped(down);
  }, 3.0));
  EXPECT_FALSE(tilted);
  EXPECT_TRUE(OnCell(up));
  EXPECT_TRUE(OnCell(down));
  // Snapped into cells that do not overlap: the up car's front row is below the other's back row.
  EXPECT_LE(up->ForwardPosition().z, down->ForwardPosition().z);
}

TEST_F(BumpTest, ObstacleHitsAndBumpsShowOneHitBubblePerCarAndWindow) {
  MovableController* mover = Car(0);
  MovableController* standing = Car(1);
  MovableController* coneCar = Car(3);
  // Start every window now, so the checks below fall inside one window or the next.
  for (MovableController* m : Cars()) {
    m->leftTime = 4.f;
    m->emojiShow = false;
  }
  auto hits = [] { return EmojiPage::shown[static_cast<int>(EmojiType::Hit)]; };
  auto bump = [&](MovableController* car, Vector3 dir) {
    Swipe(car, FingerFor(dir));
    ASSERT_TRUE(car->isMoving);
    ASSERT_TRUE(RunUntil([&] { return car->isCollisionMovement; }, 3.0));
    ASSERT_TRUE(RunUntil([&] { return Bumped(car); }, 1.0));
    Run(0.4);  // the wobble ends
  };
  bump(mover, {0, 0, 1});
  EXPECT_EQ(hits(), 2);  // over the mover and over the car it hit
  bump(mover, {0, 0, 1});
  EXPECT_EQ(hits(), 2) << "inside the window neither car shows a second bubble";
  // The cone: one bubble over the car, none over the obstacle.
  bump(coneCar, {0, 0, 1});
  EXPECT_EQ(hits(), 3);
  EXPECT_EQ(coneCar->Position().z, 5.f) << "rows 1 and 2, right below the cone";
  // The next window.
  RunUntil([&] { return !mover->emojiShow && !standing->emojiShow; }, 4.0);
  bump(mover, {0, 0, 1});
  EXPECT_EQ(hits(), 5);
}

}  // namespace
