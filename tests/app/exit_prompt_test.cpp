// The back key in a window asks before the game ends, as a phone's SDK does: "Quit Unpark?"
// pauses the game; the back key again or Keep playing returns to it; Quit ends the run. All
// through the real input path: key and pointer events as the window sends them, the game's
// back-key handling, the app services, the SDK bridge and its emulator's overlay.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/options.h"
#include "app/runner.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "kit/native/sdk_emulator.h"

namespace {
namespace fs = std::filesystem;
using engine::Input;

class ExitPromptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("unpark-exit-prompt-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    auto parsed = app::ParseOptions({"--headless", "--seconds", "60", "--data-dir", dir_.string()});
    ASSERT_EQ(parsed.error, "");
    runner_ = std::make_unique<app::Runner>(parsed.options);
    ASSERT_TRUE(runner_->Start());
    while (engine::Time::unscaledTime < 3.0) ASSERT_TRUE(runner_->Step()) << "the game is up";
    // From here on the run answers the back key as a window does: it asks.
    engine::Application::isHeadless = false;
  }
  void TearDown() override {
    engine::Application::isHeadless = true;
    if (runner_) runner_->Finish();
    fs::remove_all(dir_);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(runner_->Step());
  }
  void Back() {
    Input::PushKey(engine::KeyCode::Escape, true);
    Input::PushKey(engine::KeyCode::Escape, false);
    Frames(2);
  }
  static AdOverlayCanvas* Overlay() {
    SdkEmulator* sdk = SdkEmulator::Current();
    return sdk ? sdk->ExistingOverlay() : nullptr;
  }
  static bool Asking() { return Overlay() && Overlay()->ExitPromptShown(); }
  // A click where the button is drawn.
  static void Click(const engine::Button* button) {
    const engine::Rect r = engine::RectTransformOf(button->gameObject())->ScreenRect();
    const engine::Vector2 middle{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    Input::PushPointer(engine::PointerEvent::Type::Down, middle);
    Input::PushPointer(engine::PointerEvent::Type::Up, middle);
  }

  fs::path dir_;
  std::unique_ptr<app::Runner> runner_;
};

TEST_F(ExitPromptTest, TheBackKeyAsksAndEachAnswerDoesWhatItSays) {
  const float playing = engine::Time::timeScale;
  ASSERT_GT(playing, 0.f);

  Back();
  ASSERT_TRUE(Asking()) << "the back key asks first";
  EXPECT_EQ(engine::Time::timeScale, 0.f) << "the game waits for the answer";
  Back();
  EXPECT_FALSE(Asking()) << "the back key again is a no";
  EXPECT_EQ(engine::Time::timeScale, playing);

  Back();
  ASSERT_TRUE(Asking());
  Click(Overlay()->keepPlayingButton);
  Frames(2);
  EXPECT_FALSE(Asking()) << "Keep playing returns to the game";
  EXPECT_EQ(engine::Time::timeScale, playing);
  EXPECT_FALSE(engine::Application::QuitRequested());

  Back();
  ASSERT_TRUE(Asking());
  Click(Overlay()->quitButton);
  bool ended = false;
  for (int i = 0; i < 3 && !ended; ++i) ended = !runner_->Step();
  EXPECT_TRUE(ended) << "Quit ends the run";
}

}  // namespace
