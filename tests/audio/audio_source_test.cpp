// Audio source state as the engine tracks it, on the null backend headless runs use.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "tests/audio/audio_test_util.h"
#include "tests/core/engine_fixture.h"

using namespace engine;

namespace {

// Gives each test one object with a source and a 0.5 s clip; the timings in the tests below are
// worked out from that length. Listener volume and time scale are static and outlive a test, so
// TearDown puts both back to 1.
class AudioSourceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    go_ = GameObject::Create("Speaker");
    source_ = go_->AddComponent<AudioSource>();
    clip_ = Tone(440, 0.5f);
    // The source gets a bare pointer and the fixture keeps ownership, so a test can destroy the
    // clip while the source still refers to it.
    source_->set_clip(clip_.get());
  }
  void TearDown() override {
    EngineTest::TearDown();  // destroys the sources before the clips below go
    AudioListener::set_volume(1.f);
    Time::timeScale = 1.f;
  }
  GameObject* go_ = nullptr;
  AudioSource* source_ = nullptr;
  std::unique_ptr<AudioClip> clip_;
};

TEST_F(AudioSourceTest, HeadlessRunsOpenTheNullBackend) {
  source_->Play();
  EXPECT_TRUE(AudioDevice::IsOpen());
  EXPECT_FALSE(AudioDevice::DeviceName().empty());
}

TEST_F(AudioSourceTest, PlaysForClipLengthOverPitchInGameTime) {
  struct Case {
    float length, pitch, timeScale;
  };
  // The expected durations are 0.5, 0.25, 2 and 0.5 s; the last row shows that a time scale of 0
  // does not stretch them.
  const Case cases[] = {{0.5f, 1.f, 1.f}, {0.5f, 2.f, 1.f}, {1.f, 0.5f, 1.f}, {0.5f, 1.f, 0.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "length " << c.length << " pitch " << c.pitch << " timeScale " << c.timeScale);
    auto clip = Tone(440, c.length);
    source_->set_clip(clip.get());
    source_->set_pitch(c.pitch);
    Time::timeScale = c.timeScale;  // a paused game keeps its sounds going
    source_->Play();
    const double lasts = c.length / c.pitch;
    // Stops 0.1 s before the end, then runs 0.15 s more to land 0.05 s past it.
    Engine::RunSeconds(lasts - 0.1);
    EXPECT_TRUE(source_->isPlaying());
    // time() counts seconds of the clip, not of play: at pitch 2 the clip lasts 0.25 s, and after
    // 0.15 s the position is 0.3. The tolerance leaves room for time that advances in frames.
    EXPECT_NEAR(source_->time(), (lasts - 0.1) * c.pitch, 0.02);
    Engine::RunSeconds(0.15);
    EXPECT_FALSE(source_->isPlaying());
    // The voice must be given back as well, not just reported as ended. It also has to be gone
    // before this row's local clip is destroyed.
    EXPECT_EQ(AudioDevice::ActiveVoices(), 0u);
    Time::timeScale = 1.f;
  }
}

TEST_F(AudioSourceTest, LoopWrapsUntilTurnedOff) {
  source_->set_loop(true);
  source_->Play();
  Engine::RunSeconds(1.3);  // two passes and a bit of a 0.5 s clip
  EXPECT_TRUE(source_->isPlaying());
  // 1.3 s less two passes of 0.5 s leaves 0.3 s into the third pass.
  EXPECT_NEAR(source_->time(), 0.3, 0.02);
  source_->set_loop(false);  // ends with the pass under way
  // Reaches 1.45 s in all, still inside the pass that ends at 1.5 s; the next 0.1 s crosses that
  // end.
  Engine::RunSeconds(0.15);
  EXPECT_TRUE(source_->isPlaying());
  Engine::RunSeconds(0.1);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsPositionAndStopRewinds) {
  source_->Play();
  Engine::RunSeconds(0.2);
  source_->Pause();
  EXPECT_FALSE(source_->isPlaying());
  const float held = source_->time();
  // Longer than the whole clip, so a position that still advanced during the pause would show.
  Engine::RunSeconds(1.0);
  EXPECT_FLOAT_EQ(source_->time(), held);
  source_->Play();  // resumes where it was
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_FLOAT_EQ(source_->time(), held);
  // 0.2 s before the pause and 0.2 s after it make 0.4 s, short of the 0.5 s end.
  Engine::RunSeconds(0.2);
  EXPECT_TRUE(source_->isPlaying());
  source_->Stop();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(source_->time(), 0.f);
  source_->Play();  // after Stop it starts over
  // 0.4 s fits only if play began at 0 again; going on from the 0.4 s reached before Stop would
  // have ended after 0.1 s.
  Engine::RunSeconds(0.4);
  EXPECT_TRUE(source_->isPlaying());
}

TEST_F(AudioSourceTest, MutedSourceStillRunsItsTime) {
  source_->set_mute(true);
  source_->Play();
  // Muting changes neither the length nor the state: still playing at 0.4 s, ended at 0.55 s.
  Engine::RunSeconds(0.4);
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_TRUE(source_->mute());
  Engine::RunSeconds(0.15);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, SettingsAreClamped) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Setter and getter are member function pointers, so one table can cover several properties of
  // the same source.
  struct Case {
    const char* what;
    void (AudioSource::*set)(float);
    float (AudioSource::*get)() const;
    float value, expected;
  };
  // The rows run in order on one source and build on each other: NaN is ignored and leaves the
  // 0.25 set by the row before it. Pitch is held to 0 to 3, so a negative pitch becomes 0 and not
  // reverse play, and time is held to the clip's 0.5 s.
  const Case cases[] = {
      {"volume above", &AudioSource::set_volume, &AudioSource::volume, 2.f, 1.f},
      {"volume below", &AudioSource::set_volume, &AudioSource::volume, -1.f, 0.f},
      {"volume inside", &AudioSource::set_volume, &AudioSource::volume, 0.25f, 0.25f},
      {"volume NaN kept", &AudioSource::set_volume, &AudioSource::volume, nan, 0.25f},
      {"pitch above", &AudioSource::set_pitch, &AudioSource::pitch, 5.f, 3.f},
      {"pitch below", &AudioSource::set_pitch, &AudioSource::pitch, -1.f, 0.f},
      {"pitch inside", &AudioSource::set_pitch, &AudioSource::pitch, 1.5f, 1.5f},
      {"blend above", &AudioSource::set_spatialBlend, &AudioSource::spatialBlend, 4.f, 1.f},
      {"blend below", &AudioSource::set_spatialBlend, &AudioSource::spatialBlend, -4.f, 0.f},
      {"time past the end", &AudioSource::set_time, &AudioSource::time, 9.f, 0.5f},
  };
  source_->Play();  // the settings also reach a voice that plays
  // The source is named once outside the loop: GCC 12's UBSan misreads a member pointer
  // called through the fixture's field inside it as a member access through a null `this`.
  AudioSource& source = *source_;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::invoke(c.set, source, c.value);
    EXPECT_FLOAT_EQ(std::invoke(c.get, source), c.expected);
  }
  AudioListener::set_volume(3.f);
  EXPECT_EQ(AudioListener::volume(), 1.f);
  AudioListener::set_volume(-3.f);
  EXPECT_EQ(AudioListener::volume(), 0.f);
}

TEST_F(AudioSourceTest, PitchZeroHoldsTheSoundPlaying) {
  // The position moves by elapsed time times pitch, so at 0 it never reaches the end; 2 s is four
  // times the clip's length.
  source_->set_pitch(0.f);
  source_->Play();
  Engine::RunSeconds(2.0);
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_EQ(source_->time(), 0.f);
}

TEST_F(AudioSourceTest, OneShotsLayerAndStopEndsThem) {
  auto blip = Tone(880, 0.2f);
  source_->PlayOneShot(blip.get(), 0.5f);  // no main clip playing: the one-shot alone
  EXPECT_TRUE(source_->isPlaying());
  Engine::RunSeconds(0.25);
  EXPECT_FALSE(source_->isPlaying());

  source_->Play();
  source_->PlayOneShot(blip.get());
  source_->PlayOneShot(blip.get());
  // The main clip and both one-shots hold a voice each, although the one-shots share a clip; a new
  // one-shot does not replace an earlier one.
  EXPECT_EQ(AudioDevice::ActiveVoices(), 3u);
  source_->Stop();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(AudioDevice::ActiveVoices(), 0u);

  source_->PlayOneShot(nullptr);  // warned, nothing plays
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, PlaysOnlyWhileLive) {
  go_->SetActive(false);
  source_->Play();  // a disabled source does not play
  EXPECT_FALSE(source_->isPlaying());

  // Set before the object becomes active, because that is the moment the flag takes effect.
  source_->playOnAwake = true;
  go_->SetActive(true);  // coming alive with a clip plays it
  EXPECT_TRUE(source_->isPlaying());
  source_->set_enabled(false);  // and going away stops it
  EXPECT_FALSE(source_->isPlaying());

  // With the flag off, enabling the source again must stay silent, so a sound stopped by disabling
  // is not resumed.
  source_->playOnAwake = false;
  source_->set_enabled(true);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, LosingTheClipOrSourceEndsTheVoice) {
  source_->Play();
  // The checks follow without a frame in between: destroying a clip must at once end its voice and
  // clear the source's pointer, which would otherwise dangle.
  clip_.reset();  // the clip goes while it plays
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(source_->clip(), nullptr);
  source_->Play();  // nothing to play
  EXPECT_FALSE(source_->isPlaying());

  auto other = Tone(220, 1.f);
  auto* second = GameObject::Create("Second")->AddComponent<AudioSource>();
  second->set_clip(other.get());
  second->Play();
  // A count of 1 also shows that the first source's voice is gone and that its Play without a clip
  // took none.
  EXPECT_EQ(AudioDevice::ActiveVoices(), 1u);
  GameObject::DestroyImmediate(second->gameObject());
  EXPECT_EQ(AudioDevice::ActiveVoices(), 0u);
  // Runs the engine on after the destruction, so an update that still reached for the dead source
  // would show up here.
  Engine::RunFrames(2);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOnePlaying) {
  source_->Play();
  auto other = Tone(220, 1.f);
  // Setting another clip stops the sound but does not start the new one; that takes another Play.
  source_->set_clip(other.get());
  EXPECT_FALSE(source_->isPlaying());
  source_->Play();
  // 0.7 s is past the old clip's 0.5 s and within the new one's 1 s.
  Engine::RunSeconds(0.7);  // the new clip's length counts
  EXPECT_TRUE(source_->isPlaying());
}

TEST_F(AudioSourceTest, SpatialSourceFollowsItsObject) {
  auto* ears = GameObject::Create("Camera")->AddComponent<AudioListener>();
  EXPECT_EQ(AudioListener::Current(), ears);
  source_->set_spatialBlend(1.f);
  // Looping keeps the clip from ending by itself, so isPlaying turning false would point to the
  // spatial handling.
  source_->set_loop(true);
  go_->transform()->SetPosition({3, 0, 4});
  source_->Play();
  Engine::RunFrames(3);
  EXPECT_TRUE(source_->isPlaying());
  // With its only listener destroyed, Current() must return null rather than the old pointer, and
  // the source has to keep playing without one.
  GameObject::DestroyImmediate(ears->gameObject());
  EXPECT_EQ(AudioListener::Current(), nullptr);
  Engine::RunFrames(3);  // placed against the origin now
  EXPECT_TRUE(source_->isPlaying());
}

}  // namespace
