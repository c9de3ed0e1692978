// Putting a level's objects on the board from the pools and taking them off again.
#include <gtest/gtest.h>

#include <cmath>

#include "game/audio/game_audio_controller.h"
#include "level_fixture.h"

using namespace leveltest;
using namespace engine;

using SpawnerTest = LevelTest;

namespace {
// Lets a test see when a routine has ended: the flag is set after the inner routine has run to its
// end, not when it is started. The flag is written through a pointer, so the caller's bool has to
// outlive the coroutine.
Routine Then(Routine inner, bool* done) {
  co_await std::move(inner);
  *done = true;
}
// The tests compare the returned pointer, so two cars count as the same colour when they share one
// Material object.
Material* BodyMaterial(MovableController* car) { return car->BodyRenderer()->sharedMaterial(); }
}  // namespace

// The counts sit on both sides of each step. The spawn gap shortens at 5 and again at 10 objects,
// while the gap for hiding cars stays at 0.03 until 10.
TEST_F(SpawnerTest, BounceSpacingFollowsTheNumberOfObjects) {
  struct Case {
    int n;
    float spawn, hideCars;
  };
  for (Case c : {Case{1, 0.05f, 0.03f}, Case{4, 0.05f, 0.03f}, Case{5, 0.03f, 0.03f}, Case{9, 0.03f, 0.03f},
                 Case{10, 0.016f, 0.016f}, Case{12, 0.016f, 0.016f}}) {
    EXPECT_FLOAT_EQ(LevelObjectsSpawner::SpawnSpacing(c.n), c.spawn) << c.n;
    EXPECT_FLOAT_EQ(LevelObjectsSpawner::HideCarSpacing(c.n), c.hideCars) << c.n;
  }
}

TEST_F(SpawnerTest, CarsBounceInOneAfterAnotherAndTheRoutineEndsHalfASecondAfterTheLastGap) {
  struct Case {
    int cars;
    float spacing;
  };
  for (Case c : {Case{4, 0.05f}, Case{12, 0.016f}}) {
    SCOPED_TRACE(c.cars);
    // The fixture is rebuilt by hand because gtest runs SetUp and TearDown once around the whole
    // test body, and the second case needs a world without the first case's levels and cars.
    TearDown();
    SetUp();
    AddLevelWithCars(6, 8, c.cars);
    AddLevelWithCars(6, 8, c.cars);
    // Index 1 is the second of the two levels added. The first level has colour and arrow rules of
    // its own, tested further down.
    StartPlaying(1);
    // A fine clock, so that gaps shorter than a frame at 60 fps show.
    Engine::UseFixedClock(1000.f);
    LevelPoolHandler::ReturnEverythingToPool();
    bool done = false;
    const double t0 = Time::time;
    LevelController::instance->StartCoroutine(Then(LevelObjectsSpawner::SpawnBounceCars(), &done));
    // The list is read before any frame has run, so the whole group must be listed as soon as the
    // routine is started, even though the cars appear one by one.
    const auto cars = Cars();
    ASSERT_EQ(static_cast<int>(cars.size()), c.cars);
    // A start time of -1 means the car has not begun to grow. The loop samples before each frame,
    // so a car already growing at time zero is noted as such. With twelve cars the routine ends
    // after about 0.176 + 0.016 + 0.192 + 0.5 = 0.884 s, well inside the 3 s bound that stops a
    // routine that does not finish.
    std::vector<double> started(cars.size(), -1);
    double end = -1;
    while (end < 0 && Time::time - t0 < 3) {
      for (size_t i = 0; i < cars.size(); ++i)
        if (started[i] < 0 && cars[i]->transform()->localScale().x > 0) started[i] = Time::time - t0;
      if (done) end = Time::time - t0;
      Engine::Frame();
    }
    // Starts are measured against the first car: at a spacing of 0.05 the fourth car is due 0.15 s
    // after it. The tolerance is two and a half frames of the 1 ms clock.
    for (size_t i = 0; i < cars.size(); ++i)
      EXPECT_NEAR(started[i] - started[0], c.spacing * static_cast<float>(i), 0.0025) << "car " << i;
    // w per car, then w * n + 0.5 s after the last car's own gap.
    EXPECT_NEAR(end - started.back(), c.spacing + c.spacing * static_cast<float>(c.cars) + 0.5f, 0.0025);
    // The pitch rises through the group: 0.75 + 0.5 * i / n for the last car.
    EXPECT_FLOAT_EQ(GameAudioController::lastSpawnPitch, 0.75f + 0.5f * static_cast<float>(c.cars - 1) / c.cars);
    for (MovableController* car : cars) EXPECT_EQ(car->transform()->localScale(), Vec3::one);
    // Puts the clock back to 60 frames a second, because the fine clock is engine-wide and not
    // part of this case.
    Engine::UseFixedClock(60.f);
  }
}

TEST_F(SpawnerTest, TheFirstLevelGreysAllButTheLastCarAndShowsOnlyTheThirdArrow) {
  // Both levels have the same three cars, so what differs later comes from the level's place in
  // the order and not from its contents.
  AddLevel(6, 8, {{kShort, 0, 0}, {kShort, 2, 0}, {kVan, 4, 0}});
  AddLevel(6, 8, {{kShort, 0, 0}, {kShort, 2, 0}, {kVan, 4, 0}});
  StartGame();
  UntilPlaying();
  Material* gray = Resources::Load<Material>("LevelTest/Gray");
  auto cars = Cars();
  ASSERT_EQ(cars.size(), 3u);
  EXPECT_EQ(BodyMaterial(cars[0]), gray);
  EXPECT_EQ(BodyMaterial(cars[1]), gray);
  EXPECT_NE(BodyMaterial(cars[2]), gray);
  EXPECT_NE(BodyMaterial(cars[2]), nullptr);
  for (size_t i = 0; i < cars.size(); ++i) {
    SCOPED_TRACE(i);
    Transform* arrow = cars[i]->transform()->Find("Arrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->localScale(), Vector3(1.5f));
    EXPECT_EQ(arrow->localPosition(), Vector3(0, 3.2f, 0));
    EXPECT_NEAR(arrow->localEulerAngles().x, 270.f, 1e-3f);
    // Every car carries an arrow, but the sprite is enabled just for index 2, the one car that was
    // not greyed.
    EXPECT_EQ(arrow->gameObject()->GetComponent<SpriteRenderer>()->enabled(), i == 2);
  }

  // A replay of the first level keeps one arrow per car (arrows are never returned).
  GameController::ReplayLevel();
  Run(3);
  for (MovableController* car : Cars()) {
    int arrows = 0;
    // Adds one for each child with the name. Find returns a single match, so it could not show
    // that a car had been given a second arrow.
    for (Transform* child : car->transform()->children()) arrows += child->gameObject()->name == "Arrow";
    EXPECT_EQ(arrows, 1);
  }
  // Three cars use three of the five arrows. Had the replay taken three new ones, six would have
  // been needed.
  EXPECT_EQ(LevelPoolHandler::arrorPool->Count(), 5);

  // Any later level: palette colours only (three cars, three shuffled colours), no arrows.
  LevelController::DestroyLevel();
  GameController::CalculateNextLevel(true);
  UntilPlaying();
  cars = Cars();
  ASSERT_EQ(cars.size(), 3u);
  // A set of pointers drops duplicates, so a size of three proves that no two cars share a
  // material.
  std::set<Material*> colours;
  for (MovableController* car : cars) {
    colours.insert(BodyMaterial(car));
    EXPECT_NE(BodyMaterial(car), gray);
    // The pooled car may still wear its first-level arrow, but not a visible one.
    if (Transform* arrow = car->transform()->Find("Arrow")) {
      EXPECT_FALSE(arrow->gameObject()->GetComponent<SpriteRenderer>()->enabled());
    }
  }
  EXPECT_EQ(colours.size(), 3u);
}

TEST_F(SpawnerTest, SixCarsOfOneKindTakeTheFiveCopiesAndGrowASixth) {
  AddLevelWithCars(6, 8, 2);
  AddLevelWithCars(6, 8, 6);
  StartPlaying(1);
  Pool* pool = LevelPoolHandler::GetMovablePool(database->GetMovableObject(kShort));
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->name(), "Movable_1x2");
  EXPECT_EQ(pool->Count(), 6);
  const auto cars = Cars();
  ASSERT_EQ(cars.size(), 6u);
  // The first five cars are the pool's own copies, in pool order; the sixth is the one the pool
  // had to add.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(cars[static_cast<size_t>(i)]->gameObject(), pool->At(i));
  EXPECT_EQ(cars[5]->gameObject()->name, "Car e");
  // The other kinds keep their five copies, and a replay reuses the six.
  EXPECT_EQ(LevelPoolHandler::GetMovablePool(database->GetMovableObject(kVan))->Count(), 5);
  GameController::ReplayLevel();
  Run(3);
  EXPECT_EQ(pool->Count(), 6);
}

TEST_F(SpawnerTest, ReturningEverythingLeavesParticlesAndArrows) {
  AddLevelWithCars(6, 8, 3);
  StartGame();  // the first level: every car wears an arrow
  UntilPlaying();
  // Taken from the pool by the test itself, to stand for a particle in use while the level is
  // cleared.
  GameObject* exhaust = LevelPoolHandler::particlePool->GetPooledObject();
  LevelPoolHandler::ReturnEverythingToPool();
  EXPECT_TRUE(exhaust->activeSelf());
  for (MovableController* car : Cars()) {
    EXPECT_FALSE(car->gameObject()->activeSelf());
    // activeSelf reads the object's own flag, not its parent's, so the arrow still answers true
    // below a car that has been switched off.
    EXPECT_TRUE(car->transform()->Find("Arrow")->gameObject()->activeSelf());
  }
}

TEST_F(SpawnerTest, TheRetryHideWithNoCarListedOnlyReturnsTheParticles) {
  AddLevelWithCars(6, 8, 2);
  StartGame();
  UntilPlaying();
  GameObject* exhaust = LevelPoolHandler::particlePool->GetPooledObject();
  // This copy of the list keeps the cars within reach after RemoveCar has taken them off the
  // spawner's own list.
  const auto cars = Cars();
  for (MovableController* car : cars) LevelObjectsSpawner::RemoveCar(car);
  bool done = false;
  LevelController::instance->StartCoroutine(Then(LevelObjectsSpawner::HideBounceCarsLeftStepsReTry(), &done));
  Engine::Frame();
  EXPECT_TRUE(done);
  EXPECT_FALSE(exhaust->activeSelf());
  // The cars are still active because the routine hides what is listed, and nothing is. The
  // particle does go back, unlike with ReturnEverythingToPool.
  for (MovableController* car : cars) EXPECT_TRUE(car->gameObject()->activeSelf());
}

TEST_F(SpawnerTest, OnlyThePedestrianOnTheFirstWaypointIsSpawnedAndSkinsSwitchItsModel) {
  // The path starts at (2, 3), where the first pedestrian stands; the one at (4, 4) is on no
  // waypoint and is left out. The kinds 0 and 1 make up the two obstacles, so pedestrians are not
  // counted among them.
  AddLevel(6, 8, {{kShort, 0, 0}}, {{0, 5, 7}, {kPedestrian, 2, 3}, {kPedestrian, 4, 4}, {1, 5, 6}},
           {{2, 3}, {2, 6}});
  StartGame();
  UntilPlaying();
  ASSERT_EQ(LevelObjectsSpawner::obstacles.size(), 2u);
  ASSERT_EQ(LevelObjectsSpawner::peoples.size(), 1u);
  PeopleController* person = LevelObjectsSpawner::peoples[0];
  EXPECT_EQ(person->Data().Position(), Vector2Int(2, 3));
  EXPECT_EQ(LevelPoolHandler::GetPeoplePool(database->GetObstacle(kPedestrian))->name(), "Obstacle_9");
  // The spawn applied the selected skin (the first, id 19).
  auto shown = [person] {
    // Collects the indices of the active child models, so a skin change that left the old model
    // showing would give two entries.
    std::vector<int> active;
    for (int i = 0; i < person->transform()->childCount(); ++i)
      if (person->transform()->GetChild(i)->gameObject()->activeSelf()) active.push_back(i);
    return active;
  };
  EXPECT_EQ(shown(), (std::vector<int>{0}));
  // Takes the index of the model, whereas UnlockProduct below takes a product id.
  LevelObjectsSpawner::ChangePeopleSkin(2);
  EXPECT_EQ(shown(), (std::vector<int>{2}));
  // The part used for collisions must follow the model on show, or the person would be hit through
  // a hidden one.
  EXPECT_EQ(person->collidablePart, person->transform()->GetChild(2));
  StoreController::UnlockProduct(kPeopleSkinB);  // applied on the next frame
  Engine::Frame();
  EXPECT_EQ(GameController::PeopleSkinId(), kPeopleSkinB);
  EXPECT_EQ(shown(), (std::vector<int>{1}));
}
