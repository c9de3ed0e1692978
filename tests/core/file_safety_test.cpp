// Stored files must survive whatever sits in the data folder: planted links, directories
// where files belong, leftovers of a killed run, numbers no field can hold.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/platform/file_store.h"
#include "engine/core/json_number.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine_fixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// The whole file, or "" when it cannot be read.
std::string Slurp(const fs::path& p) { return engine::ReadFile(p.string()).value_or(""); }
}  // namespace

// Runs the file-writing, settings and cleanup code against real files in a folder made for each
// test, then looks at what is left on disk and what was logged. Tests plant an obstacle first (a
// link, a directory, a leftover file), make the call, and compare error or warning counts, since a
// failure has to be reported without flooding the log. The number conversion cases at the end need
// no folder and use a plain test.
class FileSafetyTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The process id keeps parallel runs apart and the test name keeps tests within one run apart.
    dir = fs::temp_directory_path() / ("unpark-files-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a killed run may have left a folder of this very name.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  // Settings are closed while their folder still exists, and the base class resets the engine
  // last.
  void TearDown() override {
    PlayerPrefs::Close();
    fs::remove_all(dir);
    EngineTest::TearDown();
  }
  fs::path dir;
};

TEST_F(FileSafetyTest, APlantedLinkAtATemporaryNameIsNeverWrittenThrough) {
  const fs::path victim = dir / "victim.txt", target = dir / "StoreData.dat";
  { std::ofstream(victim) << "precious"; }
  // The names an older build used, and a link where the target itself would go.
  fs::create_symlink(victim, dir / "StoreData.dat.tmp");
  fs::create_symlink(victim, dir / "StoreData.dat.tmp-AAAAAA");
  // This is the name form the sweep test below treats as a live writer's temporary, here with this
  // process's own id, so a writer choosing that name would meet the link.
  fs::create_symlink(victim, dir / (".unpark-tmp-" + std::to_string(::getpid()) + "-StoreData.dat"));
  ASSERT_TRUE(WriteFileAtomic(target.string(), "new contents"));
  EXPECT_EQ(Slurp(victim), "precious");
  // symlink_status does not follow links, so a link left at the target would fail here even if it
  // led to a regular file.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
  EXPECT_EQ(Slurp(target), "new contents");
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "stored files are the player's own";
  for (auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    // The planted links may stay; only a temporary that is not a link counts as left behind by the
    // write.
    EXPECT_FALSE(IsTemporaryFileName(name) && !fs::is_symlink(e.symlink_status())) << name << " left behind";
  }
}

TEST_F(FileSafetyTest, ADirectoryWhereAFileBelongsIsReportedOnceAndLeftAlone) {
  const fs::path target = dir / "StoreData.dat";
  // The inner directory shows at the end that the target was neither emptied nor replaced.
  fs::create_directories(target / "inside");
  const auto errors = Debug::CountOf(LogType::Error);
  EXPECT_FALSE(WriteFileAtomic(target.string(), "a"));
  EXPECT_FALSE(WriteFileAtomic(target.string(), "b"));
  EXPECT_EQ(Debug::CountOf(LogType::Error), errors + 1);
  EXPECT_TRUE(fs::is_directory(target / "inside"));
}

TEST_F(FileSafetyTest, StoredSettingsInADirectoryRunOnDefaults) {
  const fs::path prefs = dir / "prefs.json";
  fs::create_directories(prefs);
  const auto errors = Debug::CountOf(LogType::Error);
  PlayerPrefs::Open(prefs.string());
  // Nothing can be read from a directory, so the caller's default of 7 comes back.
  EXPECT_EQ(PlayerPrefs::GetInt("settings_CurrentLevelID", 7), 7);
  PlayerPrefs::SetInt("settings_CurrentLevelID", 3);
  PlayerPrefs::Save();
  PlayerPrefs::SetInt("settings_CurrentLevelID", 4);
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::GetInt("settings_CurrentLevelID", 7), 4) << "the run goes on with what it has";
  // One error covers the open and both failed saves together.
  EXPECT_EQ(Debug::CountOf(LogType::Error), errors + 1);
  EXPECT_TRUE(fs::is_directory(prefs));
}

// A write that fails is said once; the same file is not tried again within a second (a
// dirty file would otherwise be retried every frame), except by the last writes at exit,
// and the summary counts every failure.
TEST_F(FileSafetyTest, AFailingWriteIsSaidOnceRetriedAtMostOnceASecondAndSummedUp) {
  std::vector<std::string> errors;
  const int listener = Debug::AddListener([&errors](LogType type, const std::string& line) {
    if (type == LogType::Error) errors.push_back(line);
  });
  { std::ofstream(dir / "Save") << "a file where the folder belongs"; }
  // "Save" is a regular file, so any path below it fails with "Not a directory", whatever the
  // user's permissions.
  const std::string path = (dir / "Save" / "SaveData.sav").string();
  // The first call really tries and logs; the other 99 fall within the same second and just return
  // false.
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(WriteFileAtomic(path, "x"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("cannot write"), std::string::npos) << errors[0];
  SummarizeWriteFailures();
  EXPECT_EQ(errors.size(), 1u) << "the other 99 were too soon to be tried: nothing to sum up";
  EXPECT_FALSE(WriteFileAtomic(path, "x"));  // after the summary: a fresh start, said again
  // From here on the one-second wait no longer applies, so the next write is attempted and
  // counted, though it logs no line of its own.
  FinalWrites();
  EXPECT_FALSE(WriteFileAtomic(path, "x"));  // tried however soon
  SummarizeWriteFailures();
  // The three errors are the first failure of the loop, the first failure after the summary, and
  // the final summary. That summary counts 2: the write before FinalWrites and the one after it.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[2].find("2 writes failed (cannot write): Not a directory"), std::string::npos) << errors[2];
  Debug::RemoveListener(listener);
}

// Only our own temporaries are swept, and only those of writers no longer running: a
// second instance's live temporary and the player's own "*.tmp" files stay.
TEST_F(FileSafetyTest, OnlyTemporariesOfDeadWritersAreRemovedAtStart) {
  // A real child that has exited supplies a process id known to be dead. It leaves through _exit
  // so that it runs none of the test program's exit handlers or buffered output. Without the
  // waitpid it would remain a zombie, whose id still counts as existing.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);  // its pid is free now
  const std::string dead = std::to_string(child), alive = std::to_string(::getpid());
  fs::create_directories(dir / "Save");
  // One leftover sits in the top folder and one in a subfolder, so the sweep has to descend to
  // reach its count of 2.
  for (const std::string& name : {".unpark-tmp-" + dead + "-prefs.json", "Save/.unpark-tmp-" + dead + "-SaveData.sav"})
    std::ofstream(dir / name) << "half";
  // Near misses that must stay: a temporary whose writer is this running process, one with "x"
  // where the process id belongs, and names lacking the prefix.
  for (const std::string& name :
       {std::string("prefs.json"), std::string("Save/SaveData.sav"), ".unpark-tmp-" + alive + "-prefs.json",
        std::string("thesis.tmp"), std::string("prefs.json.tmp-Ab12Cd"), std::string(".unpark-tmp-x-prefs.json"),
        std::string("Save/draft.tmp")})
    std::ofstream(dir / name) << "keep";
  EXPECT_EQ(RemoveStaleTemporaries(dir.string()), 2);
  int left = 0;
  for (auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) ++left;
  // Exactly the seven "keep" files; the Save directory itself is not counted.
  EXPECT_EQ(left, 7);
  EXPECT_EQ(RemoveStaleTemporaries(dir.string()), 0);
}

TEST(FittingNumberTest, NumbersAFieldCannotHoldAreRefused) {
  using nlohmann::json;
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    json value;
    bool fitsInt, fitsUnsigned, fitsFloat;
  };
  // The rows sit on the edges of each type: 2147483647 is the largest int, one more fits only
  // unsigned and float, and 4294967296 is one past the largest unsigned. A double passes as an
  // integer when it is whole, so 3.0 fits and 3.5 does not. For float only the range matters, not
  // exactness: 18446744073709551615 is accepted though it gets rounded, while 1e300 is too large.
  // The string "7" is not converted.
  const Case cases[] = {
      {json(3), true, true, true},
      {json(-5), true, false, true},
      {json(3.0), true, true, true},
      {json(3.5), false, false, true},
      {json(1e300), false, false, false},
      {json(-1e300), false, false, false},
      {json(2147483647), true, true, true},
      {json(2147483648LL), false, true, true},
      {json(-2147483648LL), true, false, true},
      {json(-2147483649LL), false, false, true},
      {json(2147483648.0), false, true, true},
      {json(4294967296ULL), false, false, true},
      {json(18446744073709551615ULL), false, false, true},
      {json(inf), false, false, false},
      {json("7"), false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.dump());
    EXPECT_EQ(FittingNumber<int>(c.value).has_value(), c.fitsInt);
    EXPECT_EQ(FittingNumber<unsigned>(c.value).has_value(), c.fitsUnsigned);
    EXPECT_EQ(FittingNumber<float>(c.value).has_value(), c.fitsFloat);
  }
  // The table checks only whether a value is present; this checks that the lowest int also arrives
  // unchanged.
  EXPECT_EQ(FittingNumber<int>(json(-2147483648LL)), std::numeric_limits<int>::min());
}

TEST_F(FileSafetyTest, AnOutOfRangeStoredSettingReadsAsTheDefaultWithAWarningNamingFileAndKey) {
  const fs::path prefs = dir / "prefs.json";
  { std::ofstream(prefs) << R"({"settings_CoinsCountID":{"int":99999999999},"ok":{"int":5}})"; }
  PlayerPrefs::Open(prefs.string());
  std::vector<std::string> warnings;
  // Added after Open, so only warnings raised by the two reads are collected. It holds a reference
  // to the local vector and must be removed before that goes out of scope.
  const int listener = Debug::AddListener([&](LogType type, const std::string& line) {
    if (type == LogType::Warning) warnings.push_back(line);
  });
  // 99999999999 is beyond the int range, so the default is returned rather than a wrapped or
  // clamped number. The valid neighbour "ok" still reads as 5 and adds no warning.
  EXPECT_EQ(PlayerPrefs::GetInt("settings_CoinsCountID", 0), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("ok", 0), 5);
  Debug::RemoveListener(listener);
  ASSERT_EQ(warnings.size(), 1u);
  const std::string& last = warnings[0];
  EXPECT_NE(last.find("prefs.json"), std::string::npos) << last;
  EXPECT_NE(last.find("settings_CoinsCountID"), std::string::npos) << last;
}
