// The desktop program's own behaviour: where it finds its assets, how a window paces its
// frames, and what the player's build keeps to itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/assets_locator.h"
#include "engine/platform/desktop/system/frame_pacer.h"
#include "app/options.h"
#include "app/runner.h"

namespace {
namespace fs = std::filesystem;

class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("unpark-desktop-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }

  // An assets folder holding the files the game cannot start without (all but `skip`).
  std::string MakeAssets(const std::string& name, const std::string& skip = "") {
    const fs::path dir = root / name;
    for (const std::string& f : app::RequiredAssetFiles()) {
      if (f == skip) continue;
      fs::create_directories((dir / f).parent_path());
      std::ofstream(dir / f) << "{}";
    }
    return dir.string();
  }

  fs::path root;
};

TEST_F(DesktopTest, AssetsAreFoundInTheirOrderAndAMissingFolderIsNamed) {
  const std::string flag = MakeAssets("flag"), env = MakeAssets("env"), build = MakeAssets("build");
  const std::string installed = MakeAssets("usr/share/games/unpark/assets");
  const std::string exe = (root / "usr/games/unpark").string();
  const std::string broken = MakeAssets("broken", "LevelDatabase.json");
  const std::string nowhere = (root / "nowhere").string();
  struct Case {
    const char* what;
    app::AssetsSearch search;
    std::string dir;     // the folder chosen, or "" for none
    std::string error;   // the start of the line shown when none
  };
  const Case cases[] = {
      {"the flag first", {flag, env, exe, build}, flag, ""},
      {"then the variable", {"", env, exe, build}, env, ""},
      {"then beside the program", {"", "", exe, build}, (root / "usr/share/games/unpark/assets").string(), ""},
      {"then the build tree", {"", "", nowhere + "/games/unpark", build}, build, ""},
      {"an incomplete flag is refused, not replaced",
       {broken, env, exe, build},
       "",
       "no complete assets folder: --assets-dir " + broken + " (no LevelDatabase.json)"},
      {"a wrong variable is refused", {"", nowhere, exe, build}, "", "no complete assets folder: UNPARK_ASSETS_DIR " + nowhere + " (no such folder)"},
      {"nothing anywhere names both places",
       {"", "", nowhere + "/games/unpark", broken},
       "",
       "no assets folder found; looked in " + nowhere + "/share/games/unpark/assets (no such folder), " + broken +
           " (no LevelDatabase.json); use --assets-dir DIR or set UNPARK_ASSETS_DIR"},
  };
  for (const Case& c : cases) {
    const app::AssetsFound found = app::FindAssets(c.search);
    EXPECT_EQ(found.dir, c.dir) << c.what;
    EXPECT_EQ(found.error, c.error) << c.what;
  }
  (void)installed;
}

TEST(FramePacerTest, KeepsTheRateAndForgetsDebt) {
  using namespace std::chrono;
  using Clock = engine::FramePacer::Clock;
  engine::FramePacer pacer(50);  // 20 ms a frame
  const Clock::time_point t0{};
  EXPECT_EQ(pacer.NextFrame(t0), t0 + 20ms);
  // A frame that took 5 ms still wakes on the schedule, not 20 ms after it ended.
  EXPECT_EQ(pacer.NextFrame(t0 + 25ms), t0 + 40ms);
  // A frame that ran 100 ms late starts the next one at once, then keeps the rate from there.
  EXPECT_EQ(pacer.NextFrame(t0 + 140ms), t0 + 140ms);
  EXPECT_EQ(pacer.NextFrame(t0 + 145ms), t0 + 160ms);
  // A new rate (a hidden window) begins its own schedule.
  pacer.SetRate(4);
  EXPECT_EQ(pacer.NextFrame(t0 + 161ms), t0 + 161ms + 250ms);
}

TEST_F(DesktopTest, OnlyTheDevelopmentSwitchesWriteAPlainSaveAndLogSaves) {
  for (const bool gm : {false, true}) {
    const fs::path data = root / (gm ? "gm" : "player");
    // Two seconds of splash, then half a second of the game scene.
    std::vector<std::string> args = {"--headless", "--frames", "150", "--data-dir", data.string()};
    if (gm) args.push_back("--gm");
    auto parsed = app::ParseOptions(args);
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(app::Run(parsed.options), 0);
    EXPECT_TRUE(fs::exists(data / "Save/SaveData.sav")) << gm;
    EXPECT_EQ(fs::exists(data / "Save/SaveData.sav.json"), gm);
    std::ifstream log(data / "unpark.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_EQ(text.str().find("SaveData: ") != std::string::npos, gm);
  }
}

}  // namespace
