// The audio manager's source pool, music rules and settings.
#include <gtest/gtest.h>

#include "kit/core/game_settings_prefs.h"
#include "sound_fixture.h"

namespace {

// Drives the static AudioManager through its public calls and reads the results back from its
// source lists and the stored settings. The fixture's two tones set the timing: the short one
// lasts 0.25 s and the music 2 s. Nothing ends or fades until Run advances the fixed clock, so
// calls made without a Run between them happen at the same instant.
class AudioManagerTest : public SoundTest {};

TEST_F(AudioManagerTest, MusicNeedsSoundEnabled) {
  AudioManager::SetIsAudioEnabled(false);
  AudioManager::PlayMusic(musicClip.get(), 0.8f);
  EXPECT_TRUE(AudioManager::ActiveMusic().empty());
  // With audio off the request is not dropped: the clip is stored although no source starts, which
  // is what lets music begin later without another PlayMusic.
  EXPECT_EQ(AudioManager::CurrentMusicClip(), musicClip.get());  // remembered for later
  // The music switch alone is not enough; while audio is off it must not start the remembered
  // clip.
  AudioManager::SetIsMusicEnabled(true);
  EXPECT_TRUE(AudioManager::ActiveMusic().empty());
  // A refused sound comes back as null, so callers that keep the returned source have to check it.
  EXPECT_EQ(AudioManager::PlaySound(shortClip.get()), nullptr);
  EXPECT_EQ(PlayingSources(), 0);

  AudioManager::SetIsAudioEnabled(true);
  AudioManager::SetIsMusicEnabled(true);
  ASSERT_EQ(AudioManager::ActiveMusic().size(), 1u);
  EXPECT_TRUE(AudioManager::ActiveMusic()[0]->isPlaying());
}

TEST_F(AudioManagerTest, MusicTurnedOffAndOnRestartsTheLastClipAtFactorOne) {
  AudioManager::SetVolume(0.5f);
  AudioManager::PlayMusic(musicClip.get(), 0.8f);
  ASSERT_EQ(AudioManager::ActiveMusic().size(), 1u);
  engine::AudioSource* music = AudioManager::ActiveMusic()[0].Get();
  // The source volume is the manager's volume times the call's factor: 0.5 * 0.8 = 0.4.
  EXPECT_FLOAT_EQ(music->volume(), 0.4f);
  EXPECT_TRUE(music->loop());
  Run(1.0);
  EXPECT_GT(music->time(), 0.9f);

  AudioManager::SetIsMusicEnabled(false);
  EXPECT_TRUE(AudioManager::ActiveMusic().empty());
  EXPECT_FALSE(music->isPlaying());
  AudioManager::SetIsMusicEnabled(true);
  ASSERT_EQ(AudioManager::ActiveMusic().size(), 1u);
  // Fetched again because the restart may use another source than the one that was stopped.
  music = AudioManager::ActiveMusic()[0].Get();
  EXPECT_EQ(music->clip(), musicClip.get());
  // The factor 0.8 is not remembered. The restarted clip plays at the plain 0.5 instead of 0.4,
  // and from its beginning.
  EXPECT_FLOAT_EQ(music->volume(), 0.5f);
  EXPECT_LT(music->time(), 0.05f);
  // Asking for music that already plays does not layer a second copy.
  AudioManager::SetIsMusicEnabled(true);
  EXPECT_EQ(AudioManager::ActiveMusic().size(), 1u);
  EXPECT_EQ(PlayingSources(), 1);
}

TEST_F(AudioManagerTest, AVolumeChangeResetsEveryActiveSourceToThePlainVolume) {
  AudioManager::PlayMusic(musicClip.get(), 0.8f);
  engine::AudioSource* sound = AudioManager::PlaySound(shortClip.get(), 0.5f, 1.2f);
  ASSERT_NE(sound, nullptr);
  EXPECT_FLOAT_EQ(sound->volume(), 0.5f);
  EXPECT_FLOAT_EQ(sound->pitch(), 1.2f);
  AudioManager::SetVolume(0.6f);
  EXPECT_FLOAT_EQ(AudioManager::ActiveMusic()[0]->volume(), 0.6f);
  // The new volume overwrites the source's own factor: the sound goes to 0.6, not to 0.6 * 0.5 =
  // 0.3.
  EXPECT_FLOAT_EQ(sound->volume(), 0.6f);
}

TEST_F(AudioManagerTest, SettingsAreStoredUnderTheKitKeys) {
  AudioManager::SetIsAudioEnabled(false);
  AudioManager::SetIsMusicEnabled(false);
  AudioManager::SetVolume(0.25f);
  Restart();
  EXPECT_FALSE(AudioManager::IsAudioEnabled());
  EXPECT_FALSE(AudioManager::IsMusicEnabled());
  EXPECT_FLOAT_EQ(AudioManager::Volume(), 0.25f);
  // The fallback 1 differs from the stored 0.25, so a missing key fails here instead of passing
  // unnoticed.
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("settings_Volume", 1.f), 0.25f);
}

TEST_F(AudioManagerTest, BusySourcesGrowThePoolAndFinishedOnesAreReused) {
  constexpr std::size_t kReady = AudioManager::kInitialSources;
  ASSERT_EQ(AudioManager::AudioSources().size(), kReady);
  // No frame runs inside the loop, so every source is still busy when the last sound asks for one,
  // and the pool has to grow by exactly one.
  for (std::size_t i = 0; i < kReady + 1; ++i) ASSERT_NE(AudioManager::PlaySound(shortClip.get()), nullptr);
  EXPECT_EQ(AudioManager::AudioSources().size(), kReady + 1);
  EXPECT_EQ(PlayingSources(), static_cast<int>(kReady) + 1);
  // Twice the clip's length, so every source is free again and the second round needs no new one.
  Run(0.5);
  EXPECT_EQ(PlayingSources(), 0);
  for (std::size_t i = 0; i < kReady + 1; ++i) AudioManager::PlaySound(shortClip.get());
  EXPECT_EQ(AudioManager::AudioSources().size(), kReady + 1);
  // A missing clip is warned about and still takes a source.
  EXPECT_NE(AudioManager::PlaySound(nullptr), nullptr);
}

TEST_F(AudioManagerTest, ReleasingSoundsLeavesMusicOnAFormerSoundSource) {
  engine::AudioSource* sound = AudioManager::PlaySound(shortClip.get());
  Run(0.5);  // the sound ended: its source is free but still listed
  AudioManager::PlayMusic(musicClip.get());
  ASSERT_EQ(AudioManager::ActiveMusic().size(), 1u);
  // The premise of the test: music took the very source that the ended sound had used. Releasing
  // sounds must then recognise it as music and leave it running.
  EXPECT_EQ(AudioManager::ActiveMusic()[0].Get(), sound);
  AudioManager::ReleaseSounds();
  EXPECT_TRUE(sound->isPlaying());
}

TEST_F(AudioManagerTest, CasesReportTheirEndAndFadesStopAfterTheirTime) {
  bool ended = false;
  auto audioCase = AudioManager::PlaySmartSound(shortClip.get(), 1.f, 2.f);
  ASSERT_NE(audioCase, nullptr);
  audioCase->OnComplete([&] { ended = true; });
  Run(0.1);
  EXPECT_FALSE(ended);
  // At pitch 2 the clip lasts 0.125 s, so it is unfinished at 0.1 s and done at 0.2 s.
  Run(0.1);  // 0.25 s at pitch 2
  EXPECT_TRUE(ended);

  AudioManager::PlayMusic(musicClip.get());
  engine::AudioSource* music = AudioManager::ActiveMusic()[0].Get();
  // The source pointer is kept because the source leaves the active list once the 0.5 s fade is
  // over; the two runs look at it at 0.25 s and at 0.6 s.
  AudioManager::StopMusic(music, 0.5f);
  Run(0.25);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_LT(music->volume(), 0.75f);
  Run(0.35);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(AudioManager::ActiveMusic().empty());
}

TEST_F(AudioManagerTest, CustomSourcesAreHandedOutAndReturned) {
  auto kept = AudioManager::GetCustomSource(false, AudioType::Music);
  auto streamed = AudioManager::GetCustomSource(true, AudioType::Sound);
  ASSERT_TRUE(kept && streamed);
  EXPECT_TRUE(kept->source->loop());
  streamed->Play(shortClip.get());
  EXPECT_TRUE(streamed->source->isPlaying());
  AudioManager::ReleaseStreams();  // only auto-released cases go back
  EXPECT_FALSE(streamed->source->isPlaying());
  auto again = AudioManager::GetCustomSource(false, AudioType::Sound);
  // Getting the same source back shows that the released stream was returned for reuse, not merely
  // stopped.
  EXPECT_EQ(again->source, streamed->source);
  kept->Play(musicClip.get());
  kept->ReleaseCustomSource(0.2f);
  Run(0.3);
  EXPECT_FALSE(kept->source->isPlaying());
  EXPECT_EQ(AudioManager::GetCustomSource(true, AudioType::Sound)->source, kept->source);
  // Custom sources never serve the manager's own sounds.
  EXPECT_EQ(AudioManager::AudioSources().size(), static_cast<std::size_t>(AudioManager::kInitialSources));
}

}  // namespace
