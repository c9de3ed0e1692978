/*
 * Starts and stops a source through its case, and reports the end of a one-time clip by a timer
 * rather than by watching the source. Play starts the source, then a coroutine hosted by
 * AudioManager waits out the computed duration and calls onAudioEnded.
 */
#include "kit/audio/audio_case.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/core/routine.h"
#include "kit/audio/audio_manager.h"

namespace {
engine::Routine CallWhenEnded(double seconds, std::weak_ptr<AudioCase> audioCase) {
  co_await engine::WaitForSecondsRealtime(seconds);
  if (auto c = audioCase.lock(); c && c->onAudioEnded) c->onAudioEnded();
}
}  // namespace

AudioCase& AudioCase::OnComplete(std::function<void()> callback) {
  onAudioEnded = std::move(callback);
  return *this;
}

void AudioCase::Play() {
  engine::AudioSource* s = source.Get();
  if (!s) return;
  s->Play();
  WatchForEnd();
}

void AudioCase::Stop() {
  if (engine::AudioSource* s = source.Get()) s->Stop();
}

void AudioCase::WatchForEnd() {
  engine::AudioSource* s = source.Get();
  AudioManager* host = AudioManager::Instance();
  // A loop has no end to report, and the division below needs a pitch above zero.
  if (!s || !host || !s->clip() || s->loop() || s->pitch() <= 0.f) return;
  // A 3 s clip at pitch 1.5 is waited for 2 s. The weak pointer keeps the wait from prolonging the
  // case's life: once its last owner lets go, no callback comes.
  host->StartCoroutine(CallWhenEnded(s->clip()->length() / s->pitch(), weak_from_this()));
}

void AudioCaseCustom::Play(engine::AudioClip* clip) {
  engine::AudioSource* s = source.Get();
  if (!s) return;
  s->set_clip(clip);
  AudioCase::Play();
}

void AudioCaseCustom::ReleaseCustomSource(float fadeTime) { AudioManager::ReleaseCustomSource(*this, fadeTime); }

void AudioCaseCustom::SetSourceTypeDefaultSettings(AudioType sourceType) {
  type = sourceType;
  AudioManager::SetSourceDefaultSettings(source.Get(), sourceType);
}
