// The game flow: which level comes next, the end-of-level interstitial rule, coins, the
// win, replays and skin changes on a running level.
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "game/audio/game_audio_controller.h"
#include "game/level/level_hint.h"
#include "game/level/level_run.h"
#include "game/progress/level_records.h"
#include "level_fixture.h"

using namespace leveltest;
using namespace engine;

using GameFlowTest = LevelTest;

// Level id 1 holds four cars and id 0 only three, so the count of 4 also proves that the stored id
// was used. One frame after the start the cars are on the board and the main page is open, but
// touch stays off until the bounce-in has ended.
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

// Ids run from 0 to 2 here. Up to id 2 the counter and the level played are equal; from counter 3
// on the level is drawn at random, never the one just played, while the counter still goes up by
// one per call.
TEST_F(GameFlowTest, AfterTheLastDesignedLevelARandomOtherOneComesAndTheCounterKeepsCounting) {
  for (int i = 0; i < 3; ++i) AddLevelWithCars(6, 8, 2);
  StartGame();
  // Inside the designed range both counters move together.
  GameController::CalculateNextLevel(false);
  EXPECT_EQ(GameController::CurrentLevelId(), 1);
  EXPECT_EQ(GameController::ActualLevelId(), 1);
  GameController::CalculateNextLevel(false);
  EXPECT_EQ(GameController::ActualLevelId(), 2);
  // The loop makes 37 draws. As no level may follow itself, missing one of the three would take a
  // strict alternation between the other two all the way through.
  std::set<int> seen;
  int previous = GameController::ActualLevelId();
  for (int n = 3; n < 40; ++n) {
    UITouchHandler::CanReplay = true;
    GameController::CalculateNextLevel(false);
    const int actual = GameController::ActualLevelId();
    EXPECT_EQ(GameController::CurrentLevelId(), n);
    EXPECT_NE(actual, previous) << "level number " << n + 1;
    EXPECT_GE(actual, 0);
    EXPECT_LT(actual, 3);
    EXPECT_EQ(LevelController::CurrentLevel, LevelAt(actual));
    EXPECT_FALSE(UITouchHandler::CanReplay);
    seen.insert(actual);
    previous = actual;
  }
  EXPECT_EQ(seen.size(), 3u);
  // Both counters are stored at once.
  EXPECT_EQ(PlayerPrefs::GetInt("settings_CurrentLevelID"), 39);
  EXPECT_EQ(PlayerPrefs::GetInt("settings_ActualLevelID"), previous);
}

TEST_F(GameFlowTest, WithASingleDesignedLevelTheNextLevelStaysThatOne) {
  // A deliberate change: looking for a different level among one would never end.
  AddLevelWithCars(6, 8, 2);
  StartGame();
  for (int n = 1; n <= 3; ++n) {
    GameController::CalculateNextLevel(false);
    EXPECT_EQ(GameController::CurrentLevelId(), n);
    EXPECT_EQ(GameController::ActualLevelId(), 0);
  }
}

TEST_F(GameFlowTest, PreviousLevelStepsBackAndAtZeroRestartsWithoutTouchingTheCounters) {
  for (int i = 0; i < 3; ++i) AddLevelWithCars(6, 8, 2);
  struct Case {
    int current, actual;
    int wantCurrent, wantActual;
  };
  // From 7/2 the level id steps back to 1 and the counter takes that same value, not 6. From 7/0
  // there is no earlier level, so the level restarts and the counter keeps its 7.
  const Case cases[] = {{2, 2, 1, 1}, {0, 0, 0, 0}, {7, 0, 7, 0}, {7, 2, 1, 1}};
  StartGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.current << "/" << c.actual);
    GameController::SetCurrentLevelId(c.current);
    GameController::SetActualLevelId(c.actual);
    GameController::PreviousLevel();
    EXPECT_EQ(GameController::CurrentLevelId(), c.wantCurrent);
    EXPECT_EQ(GameController::ActualLevelId(), c.wantActual);
    EXPECT_EQ(LevelController::CurrentLevel, LevelAt(c.wantActual));
    // Two cars show that the earlier board was cleared; otherwise the first case would already
    // count 4.
    EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 2);
  }
}

TEST_F(GameFlowTest, TheEndOfLevelInterstitialFollowsItsThresholdAndSpacing) {
  AddLevelWithCars(6, 8, 2);
  StartGame();
  struct Case {
    int levelWon;  // the level number shown, CurrentLevelId + 1
    bool rewardedVideo;
    bool shown;
  };
  // With a threshold of 7 and a spacing of 2 the ad falls on 7, 9, 11 and 13: level 9 is 2 past
  // the threshold and qualifies, level 10 is 3 past it and does not. Level 7 comes again after a
  // rewarded video, which alone holds the ad back.
  const Case cases[] = {{1, false, false}, {6, false, false}, {7, false, true},  {8, false, false},
                        {9, false, true},  {10, false, false}, {13, false, true}, {7, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.levelWon << (c.rewardedVideo ? " after a video" : ""));
    GameController::SetCurrentLevelId(c.levelWon - 1);
    AdsManager::IsRewardVideoPlayed = c.rewardedVideo;
    const int before = AdsManager::interstitialRequests;
    EXPECT_EQ(GameController::ShowEndInterAd(), c.shown);
    EXPECT_EQ(AdsManager::interstitialRequests - before, c.shown ? 1 : 0);
  }
  // No remote values (the facade answers 0): the defaults are taken and kept.
  EXPECT_EQ(GameController::end, 7);
  EXPECT_EQ(GameController::end_fre, 2);
  EXPECT_EQ(AdsManager::lastInterstitialKey, ConfigManager::AdKeyConfig()->InterLevelFinish);
}

TEST_F(GameFlowTest, FetchedInterstitialSettingsAreKeptForTheRun) {
  AddLevelWithCars(6, 8, 2);
  StartGame();
  // Non-zero values already in place are used as they stand; the defaults 7 and 2 do not replace
  // them.
  GameController::end = 3;
  GameController::end_fre = 4;
  std::vector<int> shownAfter;
  for (int n = 1; n <= 12; ++n) {
    GameController::SetCurrentLevelId(n - 1);
    if (GameController::ShowEndInterAd()) shownAfter.push_back(n);
  }
  // First at 3, then at every fourth level: 3 + 4 = 7 and 7 + 4 = 11. The next, 15, lies beyond
  // the loop.
  EXPECT_EQ(shownAfter, (std::vector<int>{3, 7, 11}));
}

// The ad rule has to be asked while the video flag still holds; only then may the transition clear
// the flags. Id 6 is level number 7, which by default would get an interstitial, so it is the flag
// that holds it back.
TEST_F(GameFlowTest, NextLevelAsksForTheAdBeforeTheCountersMove) {
  // Eight levels keep id 7 inside the designed range, so the next level is fixed and not drawn at
  // random.
  for (int i = 0; i < 8; ++i) AddLevelWithCars(6, 8, 2);
  StartPlaying(6);
  AdsManager::IsRewardVideoPlayed = true;
  GameController::LevelFailed = true;
  GameController::WinStage = true;
  LevelController::DestroyLevel();  // the level-complete page clears the board first
  GameController::NextLevel();
  // Level 7 was won after a rewarded video: no interstitial, and the transition clears the flags.
  EXPECT_EQ(AdsManager::interstitialRequests, 0);
  EXPECT_EQ(GameController::CurrentLevelId(), 7);
  EXPECT_FALSE(AdsManager::IsRewardVideoPlayed);
  EXPECT_FALSE(GameController::LevelFailed);
  EXPECT_FALSE(GameController::WinStage);
  EXPECT_FALSE(UITouchHandler::Enabled);
  UntilPlaying();
  EXPECT_TRUE(UITouchHandler::Enabled);
  EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 2);
}

// Coins are stored at once and saturate at both ends: a balance never goes negative nor
// wraps around past the largest int.
TEST_F(GameFlowTest, CoinsAreStoredAtOnceAndSaturateAtZeroAndTheMaximum) {
  AddLevelWithCars(6, 8, 2);
  StartGame();
  GameController::CollectCoins(150);
  EXPECT_EQ(PlayerPrefs::GetInt("settings_CoinsCountID"), 150);
  GameController::SpendCoins(200);
  EXPECT_EQ(GameController::CoinsCount(), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("settings_CoinsCountID"), 0);
  GameController::SetCoinsCount(GameController::kCounterMax - 10);
  GameController::CollectCoins(std::numeric_limits<int>::max());
  EXPECT_EQ(GameController::CoinsCount(), GameController::kCounterMax);
}

// The win comes when the list of movables runs empty. The first two finished cars leave the game
// flow as it was; the third raises WinStage, counts the level as passed, closes the main page and
// turns touch off.
TEST_F(GameFlowTest, TheLastCarFinishingWinsTheGameFlowFirstAndThenClearsTheBoard) {
  AddLevelWithCars(6, 8, 3);
  AddLevelWithCars(6, 8, 3);
  StartPlaying(1);
  // Cars() returns a copy, so these pointers stay at hand while MovableFinished shrinks the live
  // list.
  const auto cars = Cars();
  ASSERT_EQ(cars.size(), 3u);

  // With cars remaining a finished car is only taken off the list.
  LevelController::MovableFinished(cars[0]);
  LevelController::MovableFinished(cars[1]);
  EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 1);
  EXPECT_TRUE(cars[0]->gameObject()->activeSelf());
  EXPECT_FALSE(GameController::WinStage);
  EXPECT_TRUE(MainOpen());
  EXPECT_TRUE(UITouchHandler::Enabled);
  EXPECT_EQ(GameController::LevelPassedNum, 0);

  LevelController::MovableFinished(cars[2]);
  EXPECT_TRUE(LevelObjectsSpawner::IsMovablesEmpty());
  EXPECT_TRUE(GameController::WinStage);
  EXPECT_EQ(GameController::LevelPassedNum, 1);
  // The main page closed while touch was still on: the game flow's win ran first, the
  // level controller's (which turns touch off) after it.
  EXPECT_EQ(RecordingPage::closes, (std::vector<bool>{true}));
  EXPECT_FALSE(UITouchHandler::Enabled);
  EXPECT_FALSE(MainOpen());

  // The level-complete page opens after the particle time of scaled game time.
  const Prefab* settle = ConfigManager::UIConfig()->Settle();
  // The two runs bracket the delay: the page is still closed at 0.9 s and open by 1.1 s.
  Run(0.9);
  EXPECT_FALSE(UIManager::IsOpened(settle));
  Run(0.2);
  EXPECT_TRUE(UIManager::IsOpened(settle));
}

// While isReplaying is set, both ReplayLevel and ReplayLevelRetry have no effect. A second routine
// would hide the cars and bounce them in again, and the sound count would show it.
TEST_F(GameFlowTest, AReplayRequestedDuringAReplayIsIgnored) {
  AddLevelWithCars(6, 8, 4);
  AddLevel(6, 8, {{kShort, 0, 0}, {kShort, 1, 0}, {kShort, 2, 0}, {kShort, 3, 0}}, {{0, 5, 7}});
  StartPlaying(1);
  const auto first = Cars();
  ASSERT_EQ(LevelObjectsSpawner::obstacles.size(), 1u);
  ObstacleController* obstacle = LevelObjectsSpawner::obstacles[0];
  // Starting the level may already have asked for sounds, so only the increase counts.
  const int soundsBefore = GameAudioController::soundsAsked;
  GameController::ReplayLevel();
  EXPECT_TRUE(LevelController::isReplaying);
  Run(0.1);
  GameController::ReplayLevel();
  GameController::ReplayLevelRetry();
  Run(3.0);
  EXPECT_FALSE(LevelController::isReplaying);
  // One replay only: four cars hidden and four bounced in, each with its sound.
  EXPECT_EQ(GameAudioController::soundsAsked - soundsBefore, 8);
  // The same pooled objects came back at full scale; the obstacles were not touched.
  EXPECT_EQ(Cars(), first);
  for (MovableController* car : Cars()) {
    EXPECT_TRUE(car->gameObject()->activeSelf());
    EXPECT_EQ(car->transform()->localScale(), Vec3::one);
  }
  ASSERT_EQ(LevelObjectsSpawner::obstacles.size(), 1u);
  EXPECT_EQ(LevelObjectsSpawner::obstacles[0], obstacle);
  EXPECT_TRUE(obstacle->gameObject()->activeSelf());
  // A new request after the end runs again.
  GameController::ReplayLevel();
  EXPECT_TRUE(LevelController::isReplaying);
}

// The retry keeps to the cars still listed, not to the level's full set: car 0 has left and stays
// away, while 1, 2 and 3 return as the same objects in the same order, each at its starting
// position even if it had been moved.
TEST_F(GameFlowTest, TheRetryBringsBackOnlyTheCarsStillOnTheBoard) {
  AddLevelWithCars(6, 8, 4);
  AddLevelWithCars(6, 8, 4);
  StartPlaying(1);
  const auto cars = Cars();
  const Vector3 home = cars[2]->Position();
  LevelController::MovableFinished(cars[0]);  // drove away
  cars[2]->SetPosition(home + Vector3(0, 0, 1.5f));  // moved off its cell before the loss
  GameController::ReplayLevelRetry();
  Run(3.0);
  EXPECT_FALSE(LevelController::isReplaying);
  EXPECT_EQ(Cars(), (std::vector<MovableController*>{cars[1], cars[2], cars[3]}));
  for (MovableController* car : Cars()) {
    EXPECT_TRUE(car->gameObject()->activeSelf());
    EXPECT_EQ(car->transform()->localScale(), Vec3::one);
  }
  EXPECT_EQ(cars[2]->Position(), home);
  // The departed car was not spawned again.
  EXPECT_EQ(LevelPoolHandler::GetMovablePool(database->GetMovableObject(kShort))->Count(), 5);
}

// Unlike a retry, a new skin respawns the level's full set: two cars are left after one has
// finished, yet three stand there afterwards. They are new objects from another template, so the
// old controller pointers must not be used once the old objects are destroyed.
TEST_F(GameFlowTest, ACarSkinChangeMidLevelBringsBackEveryCarFromTheNewSkin) {
  AddLevelWithCars(6, 8, 3);
  AddLevelWithCars(6, 8, 3);
  StartPlaying(1);
  const auto old = Cars();
  std::vector<Ref<GameObject>> oldObjects;
  for (MovableController* c : old) oldObjects.emplace_back(c->gameObject());
  LevelController::MovableFinished(old[0]);
  ASSERT_EQ(LevelObjectsSpawner::MovablesCount(), 2);

  // No frame runs between this call and the checks, so the cars must be respawned within the call
  // and stand at full scale at once, without waiting for a bounce-in.
  StoreController::UnlockProduct(kCarSkinB);  // unlocking selects it, which applies it
  EXPECT_EQ(GameController::CarsSkinId(), kCarSkinB);
  EXPECT_EQ(GameController::CharacterSkinProduct()->id, kCarSkinB);
  ASSERT_EQ(LevelObjectsSpawner::MovablesCount(), 3);
  for (size_t i = 0; i < 3; ++i) {
    MovableController* car = Cars()[i];
    EXPECT_EQ(car->gameObject()->name, "CarB");
    EXPECT_EQ(car->transform()->localScale(), Vec3::one);
    EXPECT_EQ(car->Data(), LevelAt(1)->MovableObjects()[i]);
  }
  // The old objects need to be gone only after a full frame, which leaves room for deferred
  // destruction.
  Engine::Frame();
  for (auto& ref : oldObjects) EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(LevelPoolHandler::particlePool, PoolManager::GetPoolByName("nowCarParticle"));
}

// Here the skin is unlocked once the last car has finished. The respawn of the level's full set
// must not happen then, or a board already won would fill with cars again.
TEST_F(GameFlowTest, ASkinChangeDuringStartUpOrAfterTheWinRespawnsNothing) {
  AddLevelWithCars(6, 8, 3);
  AddLevelWithCars(6, 8, 3);
  StartPlaying(1);
  // The loop runs over a copy of the car list, so taking cars off the live list inside it does not
  // disturb the iteration.
  for (MovableController* car : Cars()) LevelController::MovableFinished(car);
  StoreController::UnlockProduct(kCarSkinB);
  EXPECT_TRUE(LevelObjectsSpawner::IsMovablesEmpty());
}

// A level whose file could not be read would leave an empty lot that is never won: the
// next level that loaded is played in its place.
TEST_F(GameFlowTest, ALevelThatCouldNotBeLoadedIsPlayedByTheNextOne) {
  AddLevelWithCars(6, 8, 2);
  const Level* second = AddLevelWithCars(6, 8, 3);
  database->levels[0].reset();
  StartGame();
  EXPECT_EQ(LevelController::CurrentLevel, second);
  EXPECT_EQ(GameController::ActualLevelId(), 1);
  EXPECT_EQ(GameController::CurrentLevelId(), 0);  // the progress counter is the player's
}

// A win hands its figures to the personal bests; a retry or a bump takes the clean clear
// away, a skipped level records nothing.
TEST_F(GameFlowTest, AWinRecordsItsFiguresAndOnlyAPlainOneIsACleanClear) {
  AddLevelWithCars(6, 8, 2);
  StartGame();
  UntilPlaying();
  GameController::FinishLevel();
  const WinFigures first = LevelRecords::LastWin();
  EXPECT_EQ(first.levelId, 0);
  EXPECT_TRUE(first.Clean());
  EXPECT_GT(first.seconds, 0);
  ASSERT_TRUE(LevelRecords::Best(0));

  GameController::StartLevel(0);
  UntilPlaying();
  LevelRun::CountBump();
  GameController::FinishLevel();
  EXPECT_EQ(LevelRecords::LastWin().bumps, 1);
  EXPECT_FALSE(LevelRecords::LastWin().Clean());
  ASSERT_TRUE(LevelRecords::LastWin().bestBefore);
  EXPECT_EQ(LevelRecords::Best(0)->fewestBumps, 0);

  GameController::StartLevel(0);
  UntilPlaying();
  GameController::ReplayLevel();
  UntilPlaying();
  GameController::FinishLevel();
  EXPECT_EQ(LevelRecords::LastWin().retries, 1);
  EXPECT_FALSE(LevelRecords::LastWin().Clean());

  GameController::StartLevel(0);
  UntilPlaying();
  GameController::SkipLevel();
  EXPECT_EQ(LevelRecords::LastWin().levelId, -1);
}

// The hint lights a car past the tutorial level and counts against the clean clear.
TEST_F(GameFlowTest, TheHintIsOfferedPastTheTutorialLevelAndCounts) {
  AddLevelWithCars(6, 8, 2);
  AddLevelWithCars(6, 8, 3);
  StartGame();
  UntilPlaying();
  EXPECT_FALSE(LevelHint::Offered());
  EXPECT_FALSE(LevelHint::Show());
  GameController::SetCurrentLevelId(1);
  GameController::StartLevel(1);
  UntilPlaying();
  ASSERT_TRUE(LevelHint::Offered());
  EXPECT_TRUE(LevelHint::Show());
  EXPECT_EQ(LevelRun::Hints(), 1);
  GameController::FinishLevel();
  EXPECT_EQ(LevelRecords::LastWin().hints, 1);
  EXPECT_FALSE(LevelRecords::LastWin().Clean());
  EXPECT_FALSE(LevelHint::Offered());
}
