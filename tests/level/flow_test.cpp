// The game flow: which level comes next, the end-of-level interstitial rule, coins, the
// win, replays and skin changes on a running level.
#include <gtest/gtest.h>

#include <set>

#include "level_fixture.h"

using namespace leveltest;
using namespace engine;

using GameFlowTest = LevelTest;

TEST_F(GameFlowTest, StartsTheStoredLevelAndBouncesItsCarsIn) {
  AddLevelWithCars(6, 8, 3);
  AddLevelWithCars(6, 9, 4);
  GameController::SetCurrentLevelId(1);
  GameController::SetActualLevelId(1);
  StartGame();
  EXPECT_EQ(GameController::instance, game);
  EXPECT_EQ(LevelController::CurrentLevel, LevelAt(1));
  EXPECT_FALSE(GameController::StartStage);
  EXPECT_TRUE(MainOpen());
  ASSERT_EQ(LevelObjectsSpawner::MovablesCount(), 4);
  EXPECT_FALSE(UITouchHandler::Enabled);
  UntilPlaying();
  EXPECT_TRUE(UITouchHandler::Enabled);
  for (MovableController* car : Cars()) EXPECT_EQ(car->transform()->localScale(), Vec3::one);
  EXPECT_TRUE(errors.empty()) << errors.front();
}
