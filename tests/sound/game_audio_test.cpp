// The game's sound facade: rate limits, the template Volume gate, the scene's music and
// vibration through the phone's vibrator service.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/config_manager.h"
#include "engine/android/android_bridge.h"
#include "engine/android/java_tables.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "game/progress/prefs_settings.h"
#include "game/audio/game_audio_controller.h"
#include "kit/audio/audio_clips.h"
#include "kit/audio/vibrate_manager.h"
#include "sound_fixture.h"

namespace {

using engine::JavaArgs;
using engine::JavaValue;

class GameAudioTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    GameAudioController::Reset();
    listener_ = engine::Debug::AddListener([this](engine::LogType, const std::string& line) {
      // The prefix is 21 characters long, so the text from there up to " volume" is kept:
      // "[AudioManager]: play sound button volume ..." is stored as "sound button".
      if (line.rfind("[AudioManager]: play ", 0) == 0) played.push_back(line.substr(21, line.find(" volume") - 21));
    });
  }
  void TearDown() override {
    // The listener holds a pointer to this fixture, so it goes first. The platform and the Java
    // classes are then put back, or later tests would still run as if on a phone.
    engine::Debug::RemoveListener(listener_);
    engine::Application::platform = engine::RuntimePlatform::LinuxPlayer;
    engine::AndroidBridge::ResetClasses();
    VibrateManager::Reset();
    SoundTest::TearDown();
  }
  int Played(const std::string& what) const { return static_cast<int>(std::count(played.begin(), played.end(), what)); }
  // A phone whose vibrator records each call as "vibrate <ms>", "vibrate pattern" or "cancel".
  void OnAPhone() {
    auto vibrator = std::make_shared<engine::JavaObjectTable>("android.os.Vibrator");
    vibrator->Method("vibrate", [this](JavaArgs a) {
      // The first argument tells the overloads apart: a 64-bit integer is a length in
      // milliseconds, anything else counts as a pattern.
      if (const auto* ms = std::get_if<std::int64_t>(&a[0])) calls.push_back("vibrate " + std::to_string(*ms));
      else calls.push_back("vibrate pattern");
      return JavaValue{};
    });
    vibrator->Method("cancel", [this](JavaArgs) {
      calls.push_back("cancel");
      return JavaValue{};
    });
    auto activity = std::make_shared<engine::JavaObjectTable>("com.example.Activity");
    engine::AndroidJavaObject v = engine::AndroidJavaObject::Wrap(vibrator);
    // Answers with the vibrator whichever service is asked for, as the arguments are ignored.
    activity->Method("getSystemService", [v](JavaArgs) { return JavaValue(v); });
    engine::AndroidBridge::SetCurrentActivity(engine::AndroidJavaObject::Wrap(activity));
    engine::Application::platform = engine::RuntimePlatform::Android;
    VibrateManager::Reset();
  }

  std::vector<std::string> played, calls;

 private:
  int listener_ = 0;
};

TEST_F(GameAudioTest, BounceSoundsWithin70MillisecondsPlayOnce) {
  GameAudioController::PlayBounceSpawn(0.75f);
  Run(0.05);
  GameAudioController::PlayBounceSpawn(1.f);
  GameAudioController::PlayBounceHide(1.f);  // each kind has its own limit
  EXPECT_EQ(Played("sound bounce_spawn"), 1);
  EXPECT_EQ(Played("sound bounce_hide"), 1);
  Run(0.05);
  // About 0.1 s after the first sound but only 0.05 s after the refused call. It plays, so the
  // limit counts from the last sound that played and a refused call does not restart it.
  GameAudioController::PlayBounceSpawn(1.f);
  EXPECT_EQ(Played("sound bounce_spawn"), 2);
  // The pitch of the latest call, not the 0.75 of the first.
  EXPECT_EQ(GameAudioController::lastSpawnPitch, 1.f);

  // The template's Volume at 0 silences the bounce-in only.
  PrefsSettings::SetFloat(PrefsSettings::Key::Volume, 0.f);
  // Waits out the rate limit, so that the Volume setting is the only thing left that can silence
  // the next bounce.
  Run(0.1);
  GameAudioController::PlayBounceSpawn(1.f);
  GameAudioController::PlayButtonAudio();
  EXPECT_EQ(Played("sound bounce_spawn"), 2);
  EXPECT_EQ(Played("sound button"), 1);
}

TEST_F(GameAudioTest, TheHornFollowsTheHitATenthOfASecondLater) {
  GameAudioController::PlayHornShortAudio();
  EXPECT_EQ(played, (std::vector<std::string>{"sound obstacle_hit"}));
  // Slightly more than the tenth of a second: at 60 frames a second this runs 8 frames, about
  // 0.133 s.
  Run(0.12);
  EXPECT_EQ(played, (std::vector<std::string>{"sound obstacle_hit", "sound horn_short"}));
}

TEST_F(GameAudioTest, TheGameSceneStartsOneMusicLoopUnlessMusicIsOff) {
  // Music goes from on to off, so the second pass also shows that the loop started in the first
  // one is no longer active.
  for (bool musicOn : {true, false}) {
    SCOPED_TRACE(musicOn);
    AudioManager::SetIsMusicEnabled(musicOn);
    engine::GameObject::Create("GameAudioController")->AddComponent<GameAudioController>();
    EXPECT_EQ(AudioManager::ActiveMusic().size(), musicOn ? 1u : 0u);
    EXPECT_FLOAT_EQ(AudioManager::MusicVolumePercentage(), ConfigManager::GameConfig()->bgmVolumePercentage);
    // A clip is chosen even with music off, so there is one to check in both passes.
    ASSERT_NE(AudioManager::CurrentMusicClip(), nullptr);
    EXPECT_EQ(AudioManager::CurrentMusicClip()->name.rfind("music_", 0), 0u);
  }
  // A second game scene replaces the loop rather than adding one.
  AudioManager::SetIsMusicEnabled(true);
  engine::GameObject::Create("GameAudioController")->AddComponent<GameAudioController>();
  EXPECT_EQ(AudioManager::ActiveMusic().size(), 1u);
  // Counts sources that are really playing, which would reveal an old loop still sounding after it
  // left the active list.
  EXPECT_EQ(PlayingSources(), 1);
}

TEST_F(GameAudioTest, VibrationReachesThePhonesVibratorOnlyWhenEnabled) {
  // Nothing can be recorded yet; the full list compared below also proves that these two calls
  // were not kept and sent later.
  GameAudioController::VibrateShort();  // off a phone: nothing, not even a lookup
  VibrateManager::StrongVibrate();
  OnAPhone();
  GameAudioController::VibrateShort();
  GameAudioController::VibrateShort();  // within 0.07 s
  Run(0.1);
  GameAudioController::VibrateShort();
  // Follows a short vibration with no wait between them and still gets through, so the 0.07 s
  // limit does not hold it back.
  GameAudioController::VibrateLevelFinish();
  VibrateManager::StrongVibrate();
  VibrateManager::SeriesVibrate();
  VibrateManager::Vibrate({0, 100, 50, 100}, -1);
  VibrateManager::Cancel();
  // Eight calls since the phone was set up give seven entries, because the second VibrateShort
  // falls inside the limit.
  EXPECT_EQ(calls, (std::vector<std::string>{"vibrate 20", "vibrate 20", "vibrate 20", "vibrate 50", "vibrate 200",
                                             "vibrate pattern", "cancel"}));
  calls.clear();
  VibrateManager::SetIsVibrateEnabled(false);
  // Lets the rate limit pass, so that the switched-off setting alone accounts for the silence.
  Run(0.1);
  GameAudioController::VibrateShort();
  VibrateManager::WeakVibrate();
  VibrateManager::Vibrate(30);  // explicit lengths ignore the setting
  EXPECT_EQ(calls, (std::vector<std::string>{"vibrate 30"}));
}

TEST_F(GameAudioTest, EveryConfiguredClipShipsAndDecodes) {
  const AudioConfig* config = ConfigManager::AudioConfig();
  ASSERT_NE(config, nullptr);
  // The clips are listed by hand, so one added to the audio config is only covered once it is
  // added here too. The music clips are appended from their own list.
  std::vector<std::string> paths = {config->buttonSound, config->finishAudioClip, config->obstacleHitAudioClip,
                                    config->drivingAwayAudioClip, config->finalCoinCollectClip,
                                    config->bounceSpawnAudioClip, config->bounceHideAudioClip, config->hornShort,
                                    config->hornLong, config->success, config->percentage, config->coin,
                                    config->blood, config->fail, config->storeEnter, config->storeOut, config->skin,
                                    config->skinButton, config->randomResult};
  ASSERT_GE(config->musicAudioClips.size(), 2u);
  paths.insert(paths.end(), config->musicAudioClips.begin(), config->musicAudioClips.end());
  for (const std::string& path : paths) {
    const engine::AudioClip* clip = AudioClips::Get(path);
    ASSERT_NE(clip, nullptr) << path;
    // Rules out a file that decodes to nothing or to a mere click.
    EXPECT_GT(clip->length(), 0.02f) << path;
    // Peaks leave headroom: nothing is clipped.
    const auto [lo, hi] = std::minmax_element(clip->data().begin(), clip->data().end());
    // The lowest sample is negated so that the larger swing of either sign is compared: a low of
    // -31000 and a high of 28000 give 31000, which passes.
    EXPECT_LT(std::max(-static_cast<int>(*lo), static_cast<int>(*hi)), 32000) << path;
  }
  EXPECT_TRUE(errors.empty());
}

}  // namespace
