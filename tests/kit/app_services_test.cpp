// App services: the review prompt with the remote switch on and off, remote values from
// the emulator's override file, and the time manager.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "kit/app/app_orvex_android_handler.h"
#include "kit/app/rate_canvas.h"
#include "kit/native/sdk_emulator.h"
#include "kit_services_fixture.h"
#include "recording_sdk.h"

namespace {

// Collects the warnings logged during a test, so that a test can check both that a bad setting is
// named and that a good file raises no complaint.
class AppServicesTest : public KitServicesTest {
 protected:
  void SetUp() override {
    KitServicesTest::SetUp();
    // The listener captures this fixture, so it must be removed in TearDown, before the fixture is
    // destroyed.
    warningListener_ = engine::Debug::AddListener([this](engine::LogType type, const std::string& line) {
      if (type == engine::LogType::Warning) warnings.push_back(line);
    });
  }
  void TearDown() override {
    engine::Debug::RemoveListener(warningListener_);
    KitServicesTest::TearDown();
  }
  std::vector<std::string> warnings;

 private:
  int warningListener_ = 0;
};

TEST_F(AppServicesTest, ReviewPromptFollowsTheSwitchAndIsGoneOnceReviewed) {
  auto sdk = RecordingSdk::Install();
  AppManager::Init();
  // A scale other than 1 shows that closing the prompt restores the chosen speed and does not
  // merely reset to normal.
  TimeManager::TimeScale = 1.25f;

  sdk->answers["GetSwitchState"] = false;
  AppManager::RequestStoreReview();
  EXPECT_EQ(engine::FindObjectOfType<RateCanvas>(), nullptr);

  sdk->answers["GetSwitchState"] = true;
  AppManager::RequestStoreReview();
  RateCanvas* prompt = engine::FindObjectOfType<RateCanvas>();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(engine::Time::timeScale, 0.f);  // paused while open
  engine::Engine::Frame();
  Click(prompt->closeBtn);
  EXPECT_FALSE(AppManager::IsStoreReviewed());
  EXPECT_EQ(engine::Time::timeScale, 1.25f);  // back to the chosen scale
  engine::Engine::RunSeconds(1.1);
  EXPECT_EQ(engine::FindObjectOfType<RateCanvas>(), nullptr);  // destroyed a second later

  // Closing the prompt without a review does not count as one, so a new request opens it again.
  AppManager::RequestStoreReview();
  prompt = engine::FindObjectOfType<RateCanvas>();
  ASSERT_NE(prompt, nullptr);
  engine::Engine::Frame();
  // Cleared once the prompt is open, so the switch question asked by the request stays out of the
  // list checked below.
  sdk->calls.clear();
  Click(prompt->marketBtn);
  EXPECT_TRUE(AppManager::IsStoreReviewed());
  EXPECT_EQ(sdk->Methods(), std::vector<std::string>{"GotoMarket"});
  Restart();
  EXPECT_TRUE(AppManager::IsStoreReviewed());  // for good

  // Lets the second prompt's closing delay run out; otherwise the last lookup could still find
  // that one.
  engine::Engine::RunSeconds(1.1);
  sdk->calls.clear();
  AppManager::RequestStoreReview();
  EXPECT_TRUE(sdk->calls.empty());  // not even the switch is asked
  EXPECT_EQ(engine::FindObjectOfType<RateCanvas>(), nullptr);
}

TEST_F(AppServicesTest, RemoteValuesComeFromTheOverrideFileAndBadFieldsKeepTheDefaults) {
  struct Case {
    const char* name;
    const char* file;  // sdk.json; nullptr: none
    std::string channel;
    int end;
    bool showMarket;
    // Empty means that no warning at all may be logged.
    std::vector<std::string> warned;  // pieces each warning must name
  };
  // A field of the wrong type is skipped on its own: in "wrong types" the channel stays "desktop"
  // while end still becomes 2. Text that is not JSON leaves every default, so end is 7. 4294967297
  // is 2^32 + 1, which cut to 32 bits would read as 1; the expected answer is 0, the same as for
  // an unknown key, and not the shipped 7.
  const std::vector<Case> cases = {
      {"shipped defaults", nullptr, "desktop", 7, true, {}},
      {"override", R"({"channelName": "oppo", "remote": {"end": 1, "end_fre": 1, "showMarket": false, "motd": "hi", "ratio": 0.5}})",
       "oppo", 1, false, {}},
      {"wrong types", R"({"channelName": 7, "rewardVideoSeconds": "five", "remote": {"end": 2}})", "desktop", 2, true,
       {"sdk.json", "\"channelName\"", "\"rewardVideoSeconds\""}},
      {"not JSON", "{end: 1", "desktop", 7, true, {"sdk.json", "not valid JSON"}},
      // A whole number that no int holds answers the default instead of a truncated value.
      {"too big for an int", R"({"remote": {"end": 4294967297}})", "desktop", 0, true, {"\"end\"", "4294967297"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous row's file has to go first, or the row without a file would read it.
    std::filesystem::remove(dir / "sdk.json");
    if (c.file) std::ofstream(dir / "sdk.json") << c.file;
    // Cleared before Install, because the settings file is read there and its warnings must still
    // be in the list afterwards.
    warnings.clear();
    auto emulator = SdkEmulator::Install(dir.string());
    AppManager::Init();
    EXPECT_EQ(AppManager::GetChannelName(), c.channel);
    EXPECT_EQ(AppManager::GetInt("end"), c.end);
    EXPECT_EQ(AppManager::GetSwitchState("showMarket"), c.showMarket);
    EXPECT_EQ(AppManager::GetInt("no such key"), 0);
    // Holds in every row, also where the file gives the text "five" for it.
    EXPECT_EQ(emulator->config().rewardVideoSeconds, 5.f);
    if (c.warned.empty()) {
      EXPECT_TRUE(warnings.empty()) << warnings.front();
    }
    for (const std::string& piece : c.warned) {
      // A piece may appear in any of the warnings, as two bad fields can be reported on separate
      // lines.
      bool named = false;
      for (const std::string& w : warnings) named = named || w.find(piece) != std::string::npos;
      EXPECT_TRUE(named) << "no warning names " << piece;
    }
    // Only this row's file sets motd and ratio.
    if (std::string(c.name) == "override") {
      EXPECT_EQ(AppManager::GetString("motd"), "hi");
      EXPECT_FLOAT_EQ(AppManager::GetFloat("ratio"), 0.5f);
    }
  }
}

TEST_F(AppServicesTest, StorePagesAreNoticesAndExitQuits) {
  auto emulator = SdkEmulator::Install(dir.string());
  AppManager::Init();
  AppManager::ShowUserProtocol();
  ASSERT_NE(emulator->ExistingOverlay(), nullptr);
  EXPECT_TRUE(emulator->ExistingOverlay()->noticeObject->activeSelf());
  engine::Engine::RunSeconds(3.0);
  EXPECT_FALSE(emulator->ExistingOverlay()->noticeObject->activeSelf());
  // Cleared beforehand so that the request seen below comes from ExitGame, and again at the end so
  // that it does not reach later tests.
  engine::Application::ClearQuit();
  AppManager::ExitGame();
  EXPECT_TRUE(engine::Application::QuitRequested());
  engine::Application::ClearQuit();
}

TEST_F(AppServicesTest, TimeManagerKeepsTheChosenScaleAcrossPauses) {
  // The steps run one after another on the same state, so each expected pair depends on all the
  // steps before it. scale is the speed chosen in TimeManager, engineScale the one the engine runs
  // at.
  struct Step {
    std::function<void()> run;
    float scale, engineScale;
  };
  // SpeedUp multiplies by 1.25 unless given a factor: 1 becomes 1.25, then 1.5625, and SlowDown
  // divides back to 1.25. A pause sets only the engine's scale to 0. SetSpeed(2) also changes the
  // engine's scale alone, so the pause and start after it return to 1.25, not 2.
  const std::vector<Step> steps = {
      {[] { TimeManager::SpeedUp(); }, 1.25f, 1.25f},
      {[] { TimeManager::SpeedUp(); }, 1.5625f, 1.5625f},
      {[] { TimeManager::SlowDown(); }, 1.25f, 1.25f},
      {[] { TimeManager::PauseGame(); }, 1.25f, 0.f},
      {[] { TimeManager::StartGame(); }, 1.25f, 1.25f},
      {[] { TimeManager::SpeedUp(1.f); }, 1.25f, 1.25f},
      {[] { TimeManager::SlowDown(1.f); }, 1.25f, 1.25f},
      {[] { TimeManager::SetSpeed(2.f); }, 1.25f, 2.f},
      {[] { TimeManager::PauseGame(); }, 1.25f, 0.f},
      {[] { TimeManager::StartGame(); }, 1.25f, 1.25f},
      {[] { TimeManager::ResetSpeed(); }, 1.f, 1.f},
  };
  TimeManager::Init();
  for (size_t i = 0; i < steps.size(); ++i) {
    // The steps have no names, so a failure is identified by its index.
    SCOPED_TRACE(i);
    steps[i].run();
    EXPECT_FLOAT_EQ(TimeManager::TimeScale, steps[i].scale);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, steps[i].engineScale);
  }
}

}  // namespace
