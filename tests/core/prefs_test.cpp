/*
 * Runs the settings store against a real prefs.json in a folder of its own for each test. The
 * store is shared by the whole process, so the fixture opens it on the new file after the engine's
 * own set-up and closes it before the folder is removed. The tests reopen the same path to show
 * what really reached the disk.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/file_store.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine_fixture.h"

using namespace engine;
namespace fs = std::filesystem;

class PrefsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The pid and the test name keep runs going on at the same time out of each other's folders.
    dir = fs::temp_directory_path() / ("unpark-prefs-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = (dir / "prefs.json").string();
    PlayerPrefs::Open(file);
  }
  void TearDown() override {
    PlayerPrefs::Close();
    fs::remove_all(dir);
    EngineTest::TearDown();
  }
  fs::path dir;
  std::string file;
};

TEST_F(PrefsTest, TypesAndDefaults) {
  PlayerPrefs::SetInt("i", 3);
  PlayerPrefs::SetFloat("f", 0.25f);
  PlayerPrefs::SetString("s", "text");
  EXPECT_EQ(PlayerPrefs::GetInt("i", 9), 3);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("f", 9), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetString("s", "d"), "text");
  // Another type under the key, or no key: the default.
  EXPECT_EQ(PlayerPrefs::GetInt("s", 9), 9);
  EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
  // No conversion between number types: "i" holds the int 3, yet reading it as a float gives 1.5.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("i", 1.5f), 1.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("missing", -1), -1);
  EXPECT_TRUE(PlayerPrefs::HasKey("i"));
  PlayerPrefs::DeleteKey("i");
  EXPECT_FALSE(PlayerPrefs::HasKey("i"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("s"));
}

TEST_F(PrefsTest, ASecondProcessReadsWhatTheFirstWrote) {
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    PlayerPrefs::Open(file);
    PlayerPrefs::SetInt("level", 12);
    PlayerPrefs::SetString("name", "\xe5\x81\x9c\xe8\xbd\xa6");  // UTF-8 survives
    // The child must end right after saving; running on would take it into TearDown, which removes
    // the folder the parent is about to read.
    PlayerPrefs::Save();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  // The parent's store was opened before the child wrote, so it has to be opened again to see the
  // new values.
  PlayerPrefs::Open(file);
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 12);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "\xe5\x81\x9c\xe8\xbd\xa6");
}

TEST_F(PrefsTest, ChangesAreWrittenAtTheEndOfTheFrame) {
  PlayerPrefs::SetInt("k", 1);
  // A set changes only memory; the frame below does the writing, with no call to Save.
  EXPECT_FALSE(FileExists(file));
  Engine::Frame();
  ASSERT_TRUE(FileExists(file));
  EXPECT_FALSE(FileExists(file + ".tmp"));
  EXPECT_NE(ReadFile(file)->find("\"k\""), std::string::npos);
}

TEST_F(PrefsTest, CorruptFileIsKeptAsideAndStoreStartsEmpty) {
  // Closed first, so that the broken text is put in place while no store is open on the file.
  PlayerPrefs::Close();
  { std::ofstream(file) << "{ not json"; }
  auto errors = Debug::CountOf(LogType::Error);
  PlayerPrefs::Open(file);
  EXPECT_EQ(Debug::CountOf(LogType::Error), errors + 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("anything"));
  int kept = 0;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) ++kept;
  EXPECT_EQ(kept, 1);
  // After the broken file is moved away, the store must still save to the same path and read back
  // from it.
  PlayerPrefs::SetInt("fresh", 1);
  PlayerPrefs::Save();
  PlayerPrefs::Open(file);
  EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
}
