/*
 * Checks how a level database and the level files it lists are loaded: lookups by index,
 * references from records to kinds, defaults, refusal of unplayable levels, and the shipped set.
 * Most tests write a small database and its levels to the temporary folder, call
 * LevelDatabase::Load, then compare the lookups and the logged errors with what was written. A
 * refused level does not fail the database; its slot reads as null and the reason is found in the
 * errors.
 */
#include "data/level_database.h"

#include <gtest/gtest.h>

#include <set>

#include "data_fixture.h"

using LevelDatabaseTest = DataTest;

namespace {
// A database with the least it needs, listing the given level paths.
std::string Database(const std::string& levels) {
  // The loader demands exactly 14 reward entries and at least 10 obstacle kinds, so fewer here
  // would make it reject the database before any level matters. The entries are empty objects and
  // take their default values.
  std::string rewards;
  for (int i = 0; i < 14; ++i) rewards += std::string(i ? "," : "") + "{}";
  std::string obstacles;
  for (int i = 0; i < 10; ++i) obstacles += std::string(i ? "," : "") + "{\"size\": [1, 1]}";
  // The levels argument is the inside of a JSON array, so callers pass quoted paths separated by
  // commas. Car kind 0 is 1x2 and kind 1 is 1x3; the levels below rely on kind 1 being three cells
  // long and on there being no kind 2.
  return "{\"levels\": [" + levels + "], \"obstacles\": [" + obstacles +
         "], \"movableObjects\": [{\"index\": 0, \"size\": [1, 2]}, {\"index\": 1, \"size\": [1, 3]}],"
         "\"Palette\": [\"Red\"], \"GrayMaterial\": \"Gray\", \"challengeRewardDatas\": [" +
         rewards + "]}";
}
// The 1x3 car at (0,0) with heading 0 covers rows 0 to 2 of column 0, which fits the 4x4 board.
constexpr const char* kTinyLevel = R"({"size": [4, 4], "obstacles": [], "movableObjects": [
  {"movableObject": 1, "position": [0, 0], "angle": 0}]})";
}  // namespace

TEST_F(LevelDatabaseTest, LookupsAnswerNothingOutsideTheArrays) {
  UseTempRoot();
  Write("LevelDatabase", Database(R"("Levels/A", "Levels/B")"));
  Write("Levels/A", kTinyLevel);
  Write("Levels/B", kTinyLevel);
  const LevelDatabase* db = LevelDatabase::Load();
  ASSERT_NE(db, nullptr);
  ASSERT_EQ(db->LevelsCount(), 2);
  // The database holds two levels, ten obstacle kinds and two car kinds. Index 2 is therefore past
  // the end for levels and cars but not for obstacles, 9 is the last obstacle, and 10 is past the
  // end for all three.
  const struct {
    int index;
    bool level, obstacle, movable;
  } cases[] = {{-1, false, false, false}, {0, true, true, true},   {1, true, true, true},
               {2, false, true, false},   {9, false, true, false}, {10, false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(db->GetLevel(c.index) != nullptr, c.level);
    EXPECT_EQ(db->GetObstacle(c.index) != nullptr, c.obstacle);
    EXPECT_EQ(db->GetMovableObject(c.index) != nullptr, c.movable);
  }
  // The name is the last part of the path, without the folder.
  EXPECT_EQ(db->GetLevel(0)->name, "A");
  EXPECT_EQ(db->GetLevel(db->LevelsCount()), nullptr);
  EXPECT_TRUE(errors.empty());
}

TEST_F(LevelDatabaseTest, RecordsReferToTheDatabaseKindsAndDefaultsApply) {
  UseTempRoot();
  Write("LevelDatabase", Database(R"("Levels/A")"));
  // Size and wayPoints are left out on purpose to get their defaults. Both cars cover (5,3) to
  // (5,5), yet the level loads: overlapping cars are no reason for refusal.
  Write("Levels/A", R"({"obstacles": [{"obstacle": 9, "position": [1, 2], "angle": -90}],
    "movableObjects": [{"movableObject": 1, "position": [5, 5], "angle": 180},
                       {"movableObject": 1, "position": [5, 5], "angle": 180}]})");
  const LevelDatabase* db = LevelDatabase::Load();
  ASSERT_NE(db, nullptr);
  const Level* level = db->GetLevel(0);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->Size(), Vector2Int(15, 15));
  EXPECT_TRUE(level->WayPoints().empty());
  ASSERT_EQ(level->ObstaclesCount(), 1);
  // Comparing pointers shows that a record refers to the database's own kind object and not to a
  // copy.
  EXPECT_EQ(level->GetObstacle(0).Obstacle(), db->GetObstacle(LevelDatabase::kPedestrianKind));
  EXPECT_EQ(level->GetObstacle(0).Angle(), -90);  // kept as authored
  // An index outside the list gives a record without a kind, so callers check Obstacle() for null.
  EXPECT_EQ(level->GetObstacle(1).Obstacle(), nullptr);
  EXPECT_EQ(level->GetObstacle(-1).Obstacle(), nullptr);
  // Two records of the same kind, cell and heading are the same key.
  const auto& cars = level->MovableObjects();
  ASSERT_EQ(cars.size(), 2u);
  EXPECT_EQ(cars[0].MovableObject(), db->GetMovableObject(1));
  EXPECT_EQ(cars[0], cars[1]);
  // Equal records must hash alike, or a hashed container would treat them as different keys.
  EXPECT_EQ(std::hash<MovableObjectData>{}(cars[0]), std::hash<MovableObjectData>{}(cars[1]));
  MovableObjectData moved = cars[0];
  // Turning the copy from 180 to 0 is enough to make it another key, even on the same cell.
  moved.angle = 0;
  EXPECT_FALSE(moved == cars[0]);
  // An empty reward entry reads as coins with index 1.
  const ChallengeRewardData& reward = db->ChallengeRewardDatas()[0];
  EXPECT_EQ(reward.RewardType, RewardType::Coin);
  EXPECT_EQ(reward.RewardIndex, 1);
}

// A bad or missing level keeps its slot: later level IDs (and saved progress) stay put.
TEST_F(LevelDatabaseTest, ABrokenLevelLeavesAnEmptySlot) {
  UseTempRoot();
  Write("LevelDatabase", Database(R"("Levels/A", "Levels/Bad", "Levels/Gone", "Levels/A")"));
  Write("Levels/A", kTinyLevel);
  // Kind 7 does not exist among the two car kinds, so this file is found but rejected.
  Write("Levels/Bad", R"({"obstacles": [], "movableObjects": [{"movableObject": 7, "position": [0, 0], "angle": 0}]})");
  const LevelDatabase* db = LevelDatabase::Load();
  ASSERT_NE(db, nullptr);
  ASSERT_EQ(db->LevelsCount(), 4);
  EXPECT_NE(db->GetLevel(0), nullptr);
  EXPECT_EQ(db->GetLevel(1), nullptr);
  EXPECT_EQ(db->GetLevel(2), nullptr);
  EXPECT_NE(db->GetLevel(3), nullptr);
  // Errors follow the order of the level list. A rejected level is reported under its own file
  // name, a file that was not found under the database's.
  EXPECT_EQ(errors,
            (std::vector<std::string>{"Levels/Bad.json: movableObjects[0].movableObject: 7 is out of range 0..1",
                                      "LevelDatabase.json: levels[2]: \"Levels/Gone\" was not found"}));
}

TEST_F(LevelDatabaseTest, ShippedLevelsFitTheirBoardsWithoutOverlaps) {
  const LevelDatabase* db = LevelDatabase::Load();
  ASSERT_NE(db, nullptr);
  ASSERT_GE(db->LevelsCount(), 2);
  EXPECT_EQ(db->ObstaclesCount(), 10);
  EXPECT_EQ(db->ChallengeRewardDatas().size(), 14u);
  for (int id = 0; id < db->LevelsCount(); ++id) {
    const Level* level = db->GetLevel(id);
    ASSERT_NE(level, nullptr) << "level " << id;
    // Collects the cells used so far on this one board. An insert that reports the cell as already
    // present means two pieces overlap.
    std::set<std::pair<int, int>> taken;
    auto occupy = [&](Vector2Int size, Vector2Int position, int angle) {
      // Both corners are inclusive, so max must stay below the board size and the loops below run
      // up to and including it.
      const BoardCells cells = CoveredCells(size, position, angle);
      EXPECT_GE(cells.min.x, 0);
      EXPECT_GE(cells.min.y, 0);
      EXPECT_LT(cells.max.x, level->Size().x);
      EXPECT_LT(cells.max.y, level->Size().y);
      for (int x = cells.min.x; x <= cells.max.x; ++x)
        for (int y = cells.min.y; y <= cells.max.y; ++y)
          EXPECT_TRUE(taken.insert({x, y}).second) << "cell (" << x << ", " << y << ") of level " << id;
    };
    // A record with an unknown kind makes the loader refuse its level, so the kind pointers can be
    // followed here without a null check.
    for (const MovableObjectData& car : level->MovableObjects())
      occupy(car.MovableObject()->Size(), car.Position(), car.Angle());
    for (int i = 0; i < level->ObstaclesCount(); ++i) {
      const ObstacleData o = level->GetObstacle(i);
      occupy(o.Obstacle()->Size(), o.Position(), o.Angle());
      // The pedestrian walks along the level's way points, so a level that places one needs at
      // least one point.
      if (o.Obstacle() == db->GetObstacle(LevelDatabase::kPedestrianKind)) {
        ASSERT_FALSE(level->WayPoints().empty()) << "level " << id;
      }
    }
  }
  // The first level teaches with three cars (the third is the one lit up).
  EXPECT_GE(db->GetLevel(0)->MovableObjects().size(), 3u);
  EXPECT_TRUE(errors.empty());
}

// A level file is refused whole when its board cannot be played: a size outside what the
// screens and the spawner handle, a record reaching off the board (however far), a walk
// leaving it. A path leaving the assets folder is not even opened.
TEST_F(LevelDatabaseTest, LevelsThatCannotBePlayedAreRefusedNamingTheField) {
  struct Case {
    const char* what;
    const char* level;
    const char* fault;  // the start of the one error line; empty: the level loads
  };
  // The two accepted rows touch the limits: on 4x4 the car at (3,1) covers rows 1 to 3 of the last
  // column, and on 30x30 the car at (29,27) covers rows 27 to 29. In "reaching off", heading 180
  // from (0,0) covers rows -2 to 0. The "extreme cells" positions sit at the ends of the int
  // range, where adding a size could overflow.
  const Case cases[] = {
      {"smallest board", R"({"size": [4, 4], "obstacles": [], "movableObjects": [
         {"movableObject": 1, "position": [3, 1], "angle": 0}]})", ""},
      {"largest board", R"({"size": [30, 30], "obstacles": [], "movableObjects": [
         {"movableObject": 1, "position": [29, 27], "angle": 0}]})", ""},
      {"too small", R"({"size": [3, 4], "obstacles": [], "movableObjects": []})", "Levels/L.json: size: 3 x 4"},
      {"too large", R"({"size": [100000, 100000], "obstacles": [], "movableObjects": []})",
       "Levels/L.json: size: 100000 x 100000"},
      {"far off", R"({"size": [4, 6], "obstacles": [], "movableObjects": [
         {"movableObject": 1, "position": [100, 100], "angle": 0}]})", "Levels/L.json: movableObjects[0].position"},
      {"reaching off", R"({"size": [4, 6], "obstacles": [], "movableObjects": [
         {"movableObject": 1, "position": [0, 0], "angle": 180}]})", "Levels/L.json: movableObjects[0].position"},
      {"extreme cells", R"({"size": [4, 6], "obstacles": [{"obstacle": 2, "position": [-2147483648, 2147483647],
         "angle": 90}], "movableObjects": [{"movableObject": 1, "position": [2147483647, -2147483648], "angle": 270}]})",
       "Levels/L.json: obstacles[0].position"},
      {"walk off the board", R"({"size": [4, 6], "obstacles": [{"obstacle": 9, "position": [0, 0], "angle": 0}],
         "movableObjects": [], "wayPoints": [[0, 0], [9, 9]]})", "Levels/L.json: wayPoints[1]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases reuse the same file names, so what the previous case loaded has to go before the
    // new files are read.
    engine::Resources::UnloadAll();
    errors.clear();
    UseTempRoot();
    Write("LevelDatabase", Database(R"("Levels/L")"));
    Write("Levels/L", c.level);
    const LevelDatabase* db = LevelDatabase::Load();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->GetLevel(0) != nullptr, c.fault[0] == '\0');
    if (c.fault[0] == '\0') {
      EXPECT_TRUE(errors.empty()) << errors.front();
    } else {
      ASSERT_FALSE(errors.empty());
      // rfind with position 0 matches only at the very start, so this is a prefix test. Further
      // errors after the first are not looked at.
      EXPECT_EQ(errors.front().rfind(c.fault, 0), 0u) << errors.front();
    }
  }
}

TEST_F(LevelDatabaseTest, ALevelPathLeavingTheAssetsFolderIsNotOpened) {
  UseTempRoot();
  // Three ways out of the folder: climbing from the root, climbing after a proper first folder
  // (one step returns to the root, the next leaves it), and an absolute path.
  Write("LevelDatabase", Database(R"("../../../../etc/passwd", "Levels/../../secret", "/etc/hosts")"));
  const LevelDatabase* db = LevelDatabase::Load();
  ASSERT_NE(db, nullptr);
  ASSERT_EQ(db->LevelsCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(db->GetLevel(i), nullptr);
  ASSERT_EQ(errors.size(), 3u);
  for (const std::string& e : errors) EXPECT_NE(e.find("is not a path inside the assets folder"), std::string::npos) << e;
  EXPECT_TRUE(engine::Resources::IsResourcePath("Levels/Level_1"));
  EXPECT_FALSE(engine::Resources::IsResourcePath(""));
}
