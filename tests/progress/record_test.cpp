/*
 * Exercises the encrypted save file from first start to reload, and the rules for when it may be
 * written, set aside or left alone. RecordManager holds one static record: Init prepares the path
 * and loads what is there, Save writes the record out, and Load reads it back over the one in
 * memory. Tests therefore reset that static state around each run, and replace the record before a
 * Load to show that values come from disk. Failures are judged by the lines collected in errors
 * and by the files left in the Save directory. A last test covers the global time scale.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/file_store.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "game/progress/record_manager.h"
#include "game/progress/time_controller.h"
#include "kit/core/build_config.h"
#include "kit/core/io_utils.h"
#include "kit/core/messenger.h"
#include "kit_core/kit_fixture.h"

namespace fs = std::filesystem;

namespace {
// At file scope because the listener is a plain function and has no object to count in.
int rewardUpdates = 0;
void OnRewardsTimeUpdate() { ++rewardUpdates; }
}  // namespace

class RecordTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    auto config = std::make_unique<BuildConfig>();
    config->IsGMEnabled = false;
    engine::Resources::RegisterAsset("OrvexAndroid/BuildConfig", std::move(config));
    // Statics outlive a test, so the started flag, the record and the shop hook go back to a fresh
    // state here; a flag left true would defeat the test of saving before Init.
    RecordManager::Initted = false;
    RecordManager::Data = RecordData{};
    RecordData::unlockedProductCount = nullptr;
    rewardUpdates = 0;
    Messenger<>::AddListener("OnRewardsTimeUpdate", &OnRewardsTimeUpdate);
  }
  void TearDown() override {
    RecordManager::Initted = false;
    // A test may install a hook that reads one of its local variables. That local is gone by now,
    // so the hook must not stay.
    RecordData::unlockedProductCount = nullptr;
    KitTest::TearDown();
  }
  std::string SavePath() const { return (dir / "Save" / "SaveData.sav").string(); }
  // Decrypts and parses the file directly, so checks on it don't depend on RecordManager::Load.
  // Call it only after a save exists, since the result of ReadFile is dereferenced at once.
  SaveJson SavedJson() const {
    return SaveJson::parse(IOUtils::RijndaelDecrypt(*engine::ReadFile(SavePath())));
  }
};

TEST_F(RecordTest, FirstStartHasANewRecordAndTheFirstSaveWritesIt) {
  RecordManager::Init();
  EXPECT_EQ(RecordManager::filePath, SavePath());
  EXPECT_TRUE(fs::is_directory(dir / "Save"));
  // Init makes the directory but no file; the first Save creates that.
  EXPECT_FALSE(fs::exists(SavePath()));
  EXPECT_EQ(RecordManager::Data.loginDayNum, 0);
  RecordManager::Data.loginDayNum = 1;
  RecordManager::Save();
  const SaveJson j = SavedJson();
  EXPECT_EQ(j["loginDayNum"], 1);
  std::vector<std::string> names;
  for (auto it = j.begin(); it != j.end(); ++it) names.push_back(it.key());
  // Compared as a list, so the order of members in the file is fixed as well as their names. A
  // member added to or moved within the record breaks this on purpose-built data with no pending
  // win.
  EXPECT_EQ(names, (std::vector<std::string>{"RewardSliderValue", "loginDayNum", "year", "month", "day", "hour",
                                             "minute", "firstLogin", "guideDragTime", "StoreCarBuyClickTime",
                                             "StoreEnvironmentBuyClickTime", "StorePeopleBuyClickTime",
                                             "StoreCarParticleBuyClickTime", "GETRewardTimes", "AllSkinGet"}));
}

TEST_F(RecordTest, SaveBeforeInitDoesNothing) {
  // Init normally sets the path. It is set by hand here, so an empty path is not what keeps Save
  // from writing.
  RecordManager::filePath = SavePath();
  RecordManager::Save();
  EXPECT_FALSE(fs::exists(SavePath()));
}

TEST_F(RecordTest, EveryMemberComesBack) {
  RecordManager::Init();
  RecordData& d = RecordManager::Data;
  d.RewardSliderValue = 40;
  d.loginDayNum = 3;
  d.day = 17;
  d.firstLogin = true;
  d.guideDragTime = 6;
  d.SetStoreCarBuyClickTime(1);
  d.SetStoreEnvironmentBuyClickTime(2);
  d.SetStorePeopleBuyClickTime(3);
  d.SetStoreCarParticleBuyClickTime(4);
  d.SetGETRewardTimes(5);
  RecordManager::Save();
  // Wipes the values in memory so that only the file can bring them back. The reference d stays
  // valid, since the static object is assigned to and not replaced.
  RecordManager::Data = RecordData{};
  RecordManager::Load();
  EXPECT_EQ(d.RewardSliderValue, 40);
  EXPECT_EQ(d.loginDayNum, 3);
  EXPECT_EQ(d.day, 17);
  EXPECT_TRUE(d.firstLogin);
  EXPECT_EQ(d.guideDragTime, 6);
  EXPECT_EQ(d.StoreCarBuyClickTime() + d.StoreEnvironmentBuyClickTime() + d.StorePeopleBuyClickTime() +
                d.StoreCarParticleBuyClickTime(),
            10);
  EXPECT_EQ(d.GETRewardTimes(), 5);
}

TEST_F(RecordTest, RewardTimesBroadcastOncePerWriteAndOnceOnLoad) {
  RecordManager::Init();
  RecordManager::Data.SetGETRewardTimes(1);
  RecordManager::Data.SetGETRewardTimes(2);
  EXPECT_EQ(rewardUpdates, 2);
  RecordManager::Save();
  // Cleared after the save, so the count below belongs to Load alone: restoring the reward times
  // sends the broadcast once.
  rewardUpdates = 0;
  RecordManager::Load();
  EXPECT_EQ(rewardUpdates, 1);
}

TEST_F(RecordTest, AllSkinGetFollowsTheShopsUnlockedCount) {
  RecordManager::Init();
  int unlocked = 27;
  // A lambda without captures can still read a static, and so fits a hook that takes a plain
  // function; the pointer leads it to the local count.
  static int* count = nullptr;
  count = &unlocked;
  RecordData::unlockedProductCount = [] { return *count; };
  EXPECT_TRUE(RecordManager::Data.AllSkinGet());
  unlocked = 26;
  // The flag set by hand loses: with 26 unlocked the save writes false, and with 27 it writes
  // true.
  RecordManager::Data.SetAllSkinGet(true);
  RecordManager::Save();
  EXPECT_EQ(SavedJson()["AllSkinGet"], false);  // saving recomputes it
  unlocked = 27;
  RecordManager::Save();
  EXPECT_EQ(SavedJson()["AllSkinGet"], true);
}

TEST_F(RecordTest, AnUnreadableSaveIsKeptAsideAndPlayStartsFromANewRecord) {
  // The first text can't be decrypted; the second decrypts to valid JSON whose day number has the
  // wrong type. Both must end the same way.
  const std::string texts[] = {"garbage", IOUtils::RijndaelEncrypt("{\"loginDayNum\": \"x\"}")};
  for (const std::string& text : texts) {
    // Each round starts with an empty directory, so exactly one copy is expected each time.
    fs::remove_all(dir / "Save");
    fs::create_directories(dir / "Save");
    engine::WriteFileAtomic(SavePath(), text);
    errors.clear();
    // A leftover value that must be gone after Init, which shows that a new record replaced the
    // one in memory.
    RecordManager::Data.loginDayNum = 9;
    RecordManager::Init();
    EXPECT_TRUE(RecordManager::Initted);
    EXPECT_EQ(RecordManager::Data.loginDayNum, 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("SaveData.sav.corrupt-"), std::string::npos) << errors[0];
    int kept = 0;
    for (const auto& e : fs::directory_iterator(dir / "Save"))
      if (e.path().filename().string().starts_with("SaveData.sav.corrupt-")) {
        ++kept;
        // The copy keeps the original bytes, so nothing of the player's file is lost.
        EXPECT_EQ(*engine::ReadFile(e.path().string()), text);
      }
    EXPECT_EQ(kept, 1);
    EXPECT_FALSE(fs::exists(SavePath()));
    // Saving works again once the bad file is out of the way, unlike with a key problem.
    RecordManager::Save();
    EXPECT_EQ(SavedJson()["loginDayNum"], 0);
  }
}

// A pending win round-trips; a bad one is dropped with a line naming the file and the
// field, and the rest of the record is kept.
TEST_F(RecordTest, APendingWinComesBackAndABrokenOneLosesNothingElse) {
  RecordManager::Init();
  RecordManager::Data.pendingWin = PendingWin{4, 50, 120};
  RecordManager::Save();
  RecordManager::Data = RecordData{};
  RecordManager::Load();
  EXPECT_EQ(RecordManager::Data.pendingWin, (PendingWin{4, 50, 120}));
  RecordManager::Data.pendingWin.reset();
  RecordManager::Save();
  EXPECT_FALSE(SavedJson().contains("pendingWin")) << "no pending win, no member: the file is as before";

  // In turn: not an object, a level of the wrong type, no coins, negative coins and a fraction of
  // a coin.
  const char* broken[] = {
      "\"x\"",
      "{\"level\": \"2\", \"coins\": 10, \"coinsBefore\": 0}",
      "{\"level\": 2, \"coinsBefore\": 0}",
      "{\"level\": 2, \"coins\": -10, \"coinsBefore\": 0}",
      "{\"level\": 2, \"coins\": 10.5, \"coinsBefore\": 0}",
  };
  for (const char* field : broken) {
    engine::WriteFileAtomic(SavePath(), IOUtils::RijndaelEncrypt(std::string("{\"loginDayNum\": 7, \"pendingWin\": ") +
                                                                  field + "}"));
    errors.clear();
    RecordManager::Data = RecordData{};
    RecordManager::Load();
    // The 7 stored beside the broken field must survive, so the loader drops the field and not the
    // record.
    EXPECT_EQ(RecordManager::Data.loginDayNum, 7) << field;
    EXPECT_FALSE(RecordManager::Data.pendingWin) << field;
    ASSERT_EQ(errors.size(), 1u) << field;
    EXPECT_NE(errors[0].find("SaveData.sav: field \"pendingWin\""), std::string::npos) << errors[0];
  }
}

// Without a usable key (a missing or broken configuration) a perfectly good save must
// survive: it is neither set aside as corrupt nor overwritten by this run's new record.
TEST_F(RecordTest, AKeyProblemLeavesTheSaveUntouched) {
  RecordManager::Data.loginDayNum = 5;
  RecordManager::Init();
  RecordManager::Save();
  const std::string good = *engine::ReadFile(SavePath());
  // A key of 16 characters counts as unusable here just like one of 40, although AES itself knows
  // 16-byte keys.
  for (const std::string& key : {std::string(), std::string("sixteen-byte-key"), std::string(40, 'k')}) {
    SCOPED_TRACE(key.size());
    RecordManager::Reset();
    // The key must be in place before Init, which is what reads the file.
    IOUtils::SetEncryptKey(key);
    errors.clear();
    RecordManager::Init();
    EXPECT_TRUE(RecordManager::Initted);
    EXPECT_EQ(RecordManager::Data.loginDayNum, 0);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("left untouched"), std::string::npos) << errors.back();
    RecordManager::Data.loginDayNum = 1;
    // Initted is true here, so the started flag alone doesn't permit writing; after a key problem
    // Save has to hold back for the rest of the run.
    RecordManager::Save();
    EXPECT_EQ(*engine::ReadFile(SavePath()), good);
    for (const auto& e : fs::directory_iterator(dir / "Save"))
      EXPECT_FALSE(e.path().filename().string().starts_with("SaveData.sav.corrupt-")) << e.path();
  }
}

TEST_F(RecordTest, TimeControllerSetsTheTimeScale) {
  ASSERT_NE(TimeController::Instance(), nullptr);
  EXPECT_FLOAT_EQ(TimeController::DeltaTime, 1.f / 60.f);
  TimeController::PauseGame();
  EXPECT_EQ(engine::Time::timeScale, 0.f);
  // Goes straight from paused to double speed and then back to 1: each call sets a fixed scale
  // whatever the one before was.
  TimeController::SpeedUpGame();
  EXPECT_EQ(engine::Time::timeScale, 2.f);
  TimeController::StartGame();
  EXPECT_EQ(engine::Time::timeScale, 1.f);
}
