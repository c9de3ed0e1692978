// Whole trips on a running game: a car waiting for another finishing car, a leaving car
// brushing a standing one, and a small level played to its end with drags only.
#include <gtest/gtest.h>

#include <algorithm>

#include "board_fixture.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "game/audio/game_audio_controller.h"

using namespace boardtest;
using namespace engine;

namespace {

class PlayTest : public BoardTest {
 protected:
  static const engine::Prefab* SettlePage() { return ConfigManager::UIConfig()->Settle(); }
};

TEST_F(PlayTest, ASmallLevelPlayedWithDragsEndsWithTheLastCarAndOpensTheLevelCompletePage) {
  AddLevel(LevelJson(4, 4, {{kCar, 0, 0}}));
  // Column 1 is blocked by the car in column 1 further up until that one has left.
  const int id = AddLevel(LevelJson(5, 6, {{kCar, 1, 0, 0}, {kCar, 1, 3, 0}, {kVan, 4, 2, 90}}, {{kCone, 3, 5, 0}}));
  StartGame(id);
  MovableController* top = Car(0);
  MovableController* below = Car(1);
  MovableController* van = Car(2);
  // The lower car first: it bumps into the upper one and stays.
  Swipe(below, FingerFor({0, 0, 1}));
  ASSERT_TRUE(RunUntil([&] { return below->isCollisionMovement; }, 2.0));
  ASSERT_TRUE(RunUntil([&] { return !below->isMoving && !below->isCollisionMovement; }, 1.0));
  EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 3);
  // Then the upper car, the van and the lower car again.
  for (MovableController* car : {top, van}) {
    Swipe(car, FingerFor(car == van ? Vector3(1, 0, 0) : Vector3(0, 0, 1)));
    ASSERT_TRUE(car->isMoving);
    ASSERT_TRUE(RunUntil([&] { return car->IsFinishing(); }, 2.0));
  }
  ASSERT_TRUE(RunUntil([&] { return LevelObjectsSpawner::MovablesCount() == 1; }, 20.0));
  EXPECT_FALSE(GameController::WinStage) << "a car that finishes while others remain is only removed";
  Swipe(below, FingerFor({0, 0, 1}));
  ASSERT_TRUE(RunUntil([&] { return GameController::WinStage; }, 20.0));
  const double won = Time::time;
  EXPECT_TRUE(LevelObjectsSpawner::IsMovablesEmpty());
  EXPECT_FALSE(UITouchHandler::Enabled);
  RunUntil([&] { return Time::time - won >= 0.9; }, 1.0);
  EXPECT_FALSE(UIManager::IsOpened(SettlePage()));
  RunUntil([&] { return Time::time - won >= 1.05; }, 1.0);
  EXPECT_TRUE(UIManager::IsOpened(SettlePage()));
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PlayTest, ACarWaitsAtTheEdgeWhileAnotherFinishingCarIsAboutToPass) {
  AddLevel(LevelJson(4, 4, {{kCar, 0, 0}}));
  // Car 0 leaves over the top in column 2 and then drives down the right road; car 1 stands
  // at the right edge of row 0, ready to enter the right road; a pedestrian stands in the
  // bottom-left corner.
  const int id = AddLevel(
      LevelJson(6, 8, {{kCar, 2, 3, 0}, {kCar, 5, 0, 90}}, {{kPedestrian, 0, 7, 0}}, {{0, 7}}));
  StartGame(id);
  MovableController* first = Car(0);
  MovableController* second = Car(1);
  const EnvironmentController* env = LevelController::Environment;
  Swipe(first, FingerFor({0, 0, 1}));
  // Send the second car while the first is on the top road, close to the corner.
  ASSERT_TRUE(RunUntil([&] { return first->Road() == env->topRoad && first->Position().x > 3.f; }, 5.0));
  const int horns = GameAudioController::soundsAsked;
  const float rest = second->collidablePart->localPosition().z;
  Swipe(second, FingerFor({1, 0, 0}));
  bool waited = false, nudged = false;
  ASSERT_TRUE(RunUntil([&] {
    if (second->IsWaitingForOtherCarToPass()) {
      waited = true;
      nudged |= second->collidablePart->localPosition().z > rest + 0.1f;
    }
    return waited && !second->IsWaitingForOtherCarToPass();
  }, 5.0)) << "the second car never waited";
  EXPECT_TRUE(nudged);
  EXPECT_GT(GameAudioController::soundsAsked, horns);
  EXPECT_EQ(second->finishSnap.stage, FinishStage::MOVING_IN_PARKING);
  ASSERT_TRUE(RunUntil([&] { return GameController::WinStage; }, 30.0));
}

TEST_F(PlayTest, WhileWaitingACarThatTouchesThePedestrianOnlyStopsIt) {
  AddLevel(LevelJson(4, 4, {{kCar, 0, 0}}));
  const int id = AddLevel(
      LevelJson(6, 8, {{kCar, 2, 3, 0}, {kCar, 5, 0, 90}}, {{kPedestrian, 0, 7, 0}}, {{0, 7}}));
  StartGame(id);
  MovableController* first = Car(0);
  MovableController* second = Car(1);
  Swipe(first, FingerFor({0, 0, 1}));
  ASSERT_TRUE(RunUntil([&] {
    return first->Road() == LevelController::Environment->topRoad && first->Position().x > 3.f;
  }, 5.0));
  Swipe(second, FingerFor({1, 0, 0}));
  ASSERT_TRUE(RunUntil([&] { return second->IsWaitingForOtherCarToPass(); }, 2.0));
  PeopleController* person = Person();
  ASSERT_NE(person, nullptr);
  second->OnTriggerEnter(person->GetComponent<BoxCollider>());
  EXPECT_TRUE(person->isPersonStoped);
  EXPECT_FALSE(person->isKnockDown);
  EXPECT_FALSE(GameController::LevelFailed);
  EXPECT_TRUE(second->isMoving);
}

TEST_F(PlayTest, ALeavingCarThatBrushesAStandingCarNeitherBumpsNorWobblesIt) {
  AddLevel(LevelJson(4, 4, {{kCar, 0, 0}}));
  const int id = AddLevel(LevelJson(6, 8, {{kCar, 4, 3, 0}, {kCar, 0, 6, 0}}));
  StartGame(id);
  MovableController* leaving = Car(0);
  MovableController* standing = Car(1);
  Swipe(leaving, FingerFor({0, 0, 1}));
  ASSERT_TRUE(RunUntil([&] { return leaving->finishSnap.stage == FinishStage::FINISHING; }, 5.0));
  // The contact a standing car on the road would report.
  Collision c;
  c.gameObject = standing->gameObject();
  c.collider = standing->GetComponent<BoxCollider>();
  c.transform = standing->transform();
  const Vector3 where = leaving->Position();
  leaving->OnCollisionEnter(c);
  EXPECT_FALSE(leaving->isCollisionMovement);
  EXPECT_FALSE(standing->IsTilting());
  EXPECT_EQ(leaving->Position(), where);
  ASSERT_TRUE(RunUntil([&] { return LevelObjectsSpawner::MovablesCount() == 1; }, 20.0));
}

// Every car object that is drawn and not on the board now lies outside the camera's view.
void ExpectNoEarlierCarSeen(const char* when) {
  const Camera* camera = CameraController::MainCamera;
  ASSERT_NE(camera, nullptr);
  const auto listed = LevelObjectsSpawner::movables;
  for (const auto& [kind, pool] : LevelPoolHandler::movablePools)
    for (int i = 0; pool && i < pool->Count(); ++i) {
      auto* car = pool->At(i) ? pool->At(i)->GetComponent<MovableController>() : nullptr;
      if (!car || !car->Shown() || std::find(listed.begin(), listed.end(), car) != listed.end()) continue;
      Vector3 min, max;
      car->Bounds(min, max);
      EXPECT_FALSE(camera->MaySee(min, max))
          << when << ": " << car->gameObject()->name << " at " << car->Position().x << "," << car->Position().z;
    }
}

TEST_F(PlayTest, ACarThatLeftDrivesOutOfThePictureAndNoReplayOrNextLevelShowsAnEarlierCar) {
  // A large lot: the exit road's end lies inside the camera's view.
  const int first = AddLevel(LevelJson(12, 15, {{kCar, 0, 0}, {kCar, 1, 0}, {kCar, 2, 0}, {kCar, 3, 0}}));
  AddLevel(LevelJson(4, 4, {{kCar, 0, 0}}));
  StartGame(first);
  auto listed = [](const MovableController* car) {
    const auto& now = LevelObjectsSpawner::movables;
    return std::find(now.begin(), now.end(), car) != now.end();
  };
  auto leave = [&](MovableController* car) {
    Swipe(car, FingerFor({0, 0, 1}));
    ASSERT_TRUE(RunUntil([&] { return !listed(car); }, 20.0)) << "the car finished its trip";
    EXPECT_TRUE(car->gameObject()->activeSelf()) << "a finished car stays the level's";
  };

  // Retry the moment a car has finished: it does not wait to drive out of the picture.
  leave(Car(0));
  GameController::ReplayLevelRetry();
  Frames(2);
  ExpectNoEarlierCarSeen("as the retry starts");
  ASSERT_TRUE(RunUntil([] { return UITouchHandler::Enabled && !LevelController::isReplaying; }, 5.0));
  ExpectNoEarlierCarSeen("after the retry");

  // Left alone, a finished car drives on until the camera cannot see it.
  leave(Car(0));
  Run(MovableController::kDriveOutSeconds);
  ExpectNoEarlierCarSeen("after the drive out");

  GameController::ReplayLevel();
  ASSERT_TRUE(RunUntil([] { return !LevelController::isReplaying; }, 5.0));
  ExpectNoEarlierCarSeen("after the replay");

  leave(Car(0));
  LevelController::DestroyLevel();
  GameController::NextLevel(true);
  Run(2.0);
  ExpectNoEarlierCarSeen("on the next level");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
