#pragma once
// The kit's audio: a pool of audio sources on the audio object, one-time sounds, looping
// music, sources for custom use, and the player's sound, music and volume settings (kit
// settings store: "IsAudioEnabled", "IsMusicEnabled", "Volume").
//
// A source playing a one-time sound is free again once it stops playing, even while it is
// still listed in activeSounds. Music loops until released. Headless runs log each clip played.
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "kit/audio/audio_case.h"
#include "kit/core/singleton.h"

class AudioManager : public Singleton<AudioManager> {
 public:
  // As many sources as the mixer has voices ready: the sounds of a busy moment (a win)
  // find a source without growing the pool.
  static constexpr int kInitialSources = engine::AudioDevice::kVoiceCapacity;

  // Opens the audio device (the null device headless) and makes the first sources.
  static void Init();

  static bool IsAudioEnabled();
  static void SetIsAudioEnabled(bool value);  // sounds started afterwards obey it
  static bool IsMusicEnabled();
  // On: the last music asked for starts again from its beginning, at factor 1. Off: music stops.
  static void SetIsMusicEnabled(bool value);
  static float Volume();
  // Every active sound, music and custom source takes the plain volume (factors are not reapplied).
  static void SetVolume(float value);

  // nullptr when sound is off.
  static engine::AudioSource* PlaySound(engine::AudioClip* clip, float volumePercentage = 1.f, float pitch = 1.f);
  static void PlayMusic(engine::AudioClip* clip, float volumePercentage = 1.f);
  // nullptr when sound (or music) is off.
  static std::shared_ptr<AudioCase> PlaySmartSound(engine::AudioClip* clip, float volumePercentage = 1.f,
                                                   float pitch = 1.f);
  static std::shared_ptr<AudioCase> PlaySmartMusic(engine::AudioClip* clip, float volumePercentage = 1.f,
                                                   float pitch = 1.f);

  static std::shared_ptr<AudioCaseCustom> GetCustomSource(bool autoRelease, AudioType sourceType);
  static void ReleaseCustomSource(const AudioCaseCustom& audioCase, float fadeTime = 0.f);

  static void StopSound(engine::AudioSource* source, float fadeTime = 0.f);
  static void StopMusic(engine::AudioSource* source, float fadeTime = 0.f);
  static void StopStream(const AudioCase& audioCase, float fadeTime = 0.f);
  static void ReleaseStreams();
  static void ReleaseMusic();
  static void ReleaseSounds();
  static void ReleaseCustomStreams();

  // The first pooled source not playing; a new one when all are busy (the pool never shrinks).
  static engine::AudioSource* GetAudioSource();
  static void SetVolumeForAudioSources(float volume);
  static void SetSourceDefaultSettings(engine::AudioSource* source, AudioType type = AudioType::Sound);

  // Read-only views (tests, debug panel).
  static const std::vector<engine::Ref<engine::AudioSource>>& AudioSources() { return audioSources; }
  static const std::vector<engine::Ref<engine::AudioSource>>& ActiveSounds() { return activeSounds; }
  static const std::vector<engine::Ref<engine::AudioSource>>& ActiveMusic() { return activeMusic; }
  static engine::AudioClip* CurrentMusicClip() { return curMusicClip.Get(); }
  static float MusicVolumePercentage() { return musicVolumePercentage; }

  static void Reset();

 private:
  static engine::AudioSource* CreateSource();
  // A free source set up for the clip and listed as active (not started yet).
  static engine::AudioSource* Prepare(AudioType type, engine::AudioClip* clip, float volumePercentage, float pitch);
  static std::shared_ptr<AudioCase> PlayCase(AudioType type, engine::AudioClip* clip, float volumePercentage,
                                             float pitch);
  static void Remove(std::vector<engine::Ref<engine::AudioSource>>& list, engine::AudioSource* source);
  static void Stop(std::vector<engine::Ref<engine::AudioSource>>& list, engine::AudioSource* source, float fadeTime);
  static void ReleaseAll(std::vector<engine::Ref<engine::AudioSource>>& list);
  static void ReturnCustomSource(std::vector<std::shared_ptr<AudioCaseCustom>>::iterator it);
  static void FadeOutThen(engine::AudioSource* source, float fadeTime, std::function<void()> then);

  static inline std::vector<engine::Ref<engine::AudioSource>> audioSources;
  static inline std::vector<engine::Ref<engine::AudioSource>> activeSounds;
  static inline std::vector<engine::Ref<engine::AudioSource>> activeMusic;
  static inline std::vector<engine::Ref<engine::AudioSource>> customSources;
  static inline std::vector<std::shared_ptr<AudioCaseCustom>> activeCustomSourcesCases;
  static inline engine::Ref<engine::AudioClip> curMusicClip;
  static inline float musicVolumePercentage = 1.f;
};
