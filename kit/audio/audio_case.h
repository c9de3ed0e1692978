#pragma once
// Handles to playing sources: `AudioCase` for a sound or music started by the audio
// manager, `AudioCaseCustom` for a source handed out for the caller's own use.
#include <functional>
#include <memory>

#include "engine/audio/audio_clip.h"  // before the source, whose inline accessors need it
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"

enum class AudioType : int { Music = 0, Sound = 1 };

class AudioCase : public std::enable_shared_from_this<AudioCase> {
 public:
  AudioCase(engine::AudioSource* source, AudioType type) : source(source), type(type) {}
  virtual ~AudioCase() = default;

  engine::Ref<engine::AudioSource> source;
  AudioType type;
  std::function<void()> onAudioEnded;

  // Stores the callback called when the clip has played once through.
  AudioCase& OnComplete(std::function<void()> callback);
  // Plays the source; a one-time clip then reports its end to `onAudioEnded`.
  void Play();
  void Stop();
  void FadeOut() {}
  void FadeIn() {}

 protected:
  // Waits the clip's duration (real time, at the source's pitch), then calls onAudioEnded.
  void WatchForEnd();
};

class AudioCaseCustom : public AudioCase {
 public:
  AudioCaseCustom(engine::AudioSource* source, AudioType type, bool autoRelease)
      : AudioCase(source, type), autoRelease(autoRelease) {}

  // Released with the other streams by AudioManager::ReleaseCustomStreams.
  bool autoRelease;

  void Play(engine::AudioClip* clip);
  void ReleaseCustomSource(float fadeTime = 0.f);
  void SetSourceTypeDefaultSettings(AudioType sourceType);
};
