// The personal bests file and the clean-clear rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/file_store.h"
#include "game/progress/level_records.h"
#include "kit_core/kit_fixture.h"

namespace fs = std::filesystem;

class LevelRecordsTest : public KitTest {
 protected:
  // LevelRecords keeps its bests in static state, so it is cleared before and after each test;
  // otherwise wins would leak from one test into the next.
  void SetUp() override {
    KitTest::SetUp();
    LevelRecords::Reset();
  }
  void TearDown() override {
    LevelRecords::Reset();
    KitTest::TearDown();
  }
  // A new run of the game: nothing kept in memory.
  static void Restart() { LevelRecords::Reset(); }
  std::string FilePath() const { return (dir / LevelRecords::kFileName).string(); }
  // The temporary stream closes at the end of the statement, so the text is fully on disk before
  // the next lookup reads it.
  void WriteRecords(const std::string& text) const { std::ofstream(FilePath()) << text; }
  // Counts the set-aside copies in the test directory; rfind with start 0 matches only at the
  // beginning of a name.
  int CorruptCopies() const {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir))
      n += e.path().filename().string().rfind("records.json.corrupt-", 0) == 0;
    return n;
  }
};

struct BadgeCase {
  const char* name;
  int bumps, hints, retries;
  // The expected verdict.
  bool clean;
};

class CleanClearRule : public ::testing::TestWithParam<BadgeCase> {};

// Checks the free function and WinFigures::Clean against the same table, so the two can't drift
// apart.
TEST_P(CleanClearRule, OnlyAWinWithNoBumpHintOrRetry) {
  const BadgeCase& c = GetParam();
  EXPECT_EQ(IsCleanClear(c.bumps, c.hints, c.retries), c.clean);
  WinFigures w;
  w.levelId = 3;
  w.bumps = c.bumps, w.hints = c.hints, w.retries = c.retries;
  EXPECT_EQ(w.Clean(), c.clean);
  // This matters in the case None: its zero counts would pass, and the negative level id alone
  // must refuse it.
  w.levelId = -1;  // a skipped level is never a clean clear
  EXPECT_FALSE(w.Clean());
}

// Each count is raised alone once, so a rule that forgot one of them would fail under that case's
// name.
INSTANTIATE_TEST_SUITE_P(Wins, CleanClearRule,
                         ::testing::Values(BadgeCase{"None", 0, 0, 0, true}, BadgeCase{"ABump", 1, 0, 0, false},
                                           BadgeCase{"AHint", 0, 1, 0, false}, BadgeCase{"ARetry", 0, 0, 1, false},
                                           BadgeCase{"All", 3, 2, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelRecordsTest, BestsSurviveARestartAndKeepTheBetterOfEach) {
  EXPECT_FALSE(LevelRecords::Best(1));
  const WinFigures first = LevelRecords::RecordWin(1, 20.0, 2, 0, 0);
  EXPECT_FALSE(first.bestBefore);
  Restart();
  // Faster but with more bumps: each figure keeps its own best.
  const WinFigures second = LevelRecords::RecordWin(1, 15.0, 4, 0, 1);
  ASSERT_TRUE(second.bestBefore);
  // bestBefore holds the bests as they stood before this win, so it still says 20 although 15 was
  // just recorded.
  EXPECT_DOUBLE_EQ(second.bestBefore->bestSeconds, 20.0);
  EXPECT_EQ(second.bestBefore->fewestBumps, 2);
  LevelRecords::RecordWin(6, 9.5, 0, 0, 0);
  Restart();
  ASSERT_TRUE(LevelRecords::Best(1));
  EXPECT_DOUBLE_EQ(LevelRecords::Best(1)->bestSeconds, 15.0);
  // The merge goes figure by figure: 15 seconds come from the second win, 2 bumps from the first.
  EXPECT_EQ(LevelRecords::Best(1)->fewestBumps, 2);
  EXPECT_DOUBLE_EQ(LevelRecords::Best(6)->bestSeconds, 9.5);
  EXPECT_FALSE(LevelRecords::Best(2));
  // Masks out the group's read, write and execute bits; none may be set on the file.
  EXPECT_EQ(fs::status(FilePath()).permissions() & fs::perms::group_all, fs::perms::none);
}

TEST_F(LevelRecordsTest, ACorruptFileIsKeptAsideAndTheBestsStartOver) {
  // One text is cut off, one is valid JSON but no object, and one has levels that are no object.
  // Each spoils the file as a whole.
  for (const char* bad : {"{\"levels\": {\"2\": {\"bestSeconds\": 3", "[1, 2]", "{\"levels\": 7}"}) {
    Restart();
    WriteRecords(bad);
    // The file is read at this first lookup after a reset, which is also when the bad one is moved
    // away.
    EXPECT_FALSE(LevelRecords::Best(1)) << bad;
    EXPECT_FALSE(fs::exists(FilePath())) << bad;
  }
  // Three bad files leave three copies, so a later copy must not overwrite an earlier one.
  EXPECT_EQ(CorruptCopies(), 3);
  // The next win writes a good file again.
  LevelRecords::RecordWin(0, 4.0, 0, 0, 0);
  Restart();
  EXPECT_TRUE(LevelRecords::Best(0));
}

TEST_F(LevelRecordsTest, ABadEntryLosesOnlyItself) {
  // Keys in the file count from 1 while Best counts from 0: key 1 is Best(0). Key 2 has a negative
  // time, x is no number and key 4 lacks its bumps, so those are dropped one by one.
  WriteRecords(R"({"version": 1, "levels": {"1": {"bestSeconds": 5, "fewestBumps": 1},
                  "2": {"bestSeconds": -1, "fewestBumps": 0}, "x": {"bestSeconds": 2, "fewestBumps": 0},
                  "4": {"bestSeconds": 7}}})");
  ASSERT_TRUE(LevelRecords::Best(0));
  EXPECT_EQ(LevelRecords::Best(0)->fewestBumps, 1);
  EXPECT_FALSE(LevelRecords::Best(1));
  EXPECT_FALSE(LevelRecords::Best(3));
  EXPECT_EQ(CorruptCopies(), 0);
}
