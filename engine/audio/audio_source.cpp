/*
 * Turns the calls on a scene object into voices of the AudioDevice. A source has at most one main
 * voice, for its own clip, plus any number of one-shots; the device updates mainVoice_ and
 * oneShots_ as voices start and end. Setters store the value, then push it to the voices already
 * playing. While no main voice exists, startAt_ holds the position for the next Play.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Non-finite values are dropped with a warning; the rest are clamped into range.
bool Clamped(const char* what, float value, float lo, float hi, float& into) {
  // Checked first because clamp would let NaN through; `into` keeps its old value.
  if (!std::isfinite(value)) {
    Debug::LogWarning(Str("AudioSource.", what, ": ignored ", value));
    return false;
  }
  into = std::clamp(value, lo, hi);
  return true;
}

}  // namespace

AudioSource::~AudioSource() { AudioDevice::Internal_StopVoices(this); }

void AudioSource::set_clip(AudioClip* value) {
  // Setting the same clip again leaves it playing.
  if (clip_.Get() == value) return;
  if (mainVoice_ >= 0) AudioDevice::Internal_StopVoice(mainVoice_);
  clip_ = value;
  startAt_ = 0.0;
}

void AudioSource::set_volume(float value) {
  if (Clamped("volume", value, 0.f, 1.f, volume_)) AudioDevice::Internal_ApplySettings(this);
}
void AudioSource::set_pitch(float value) {
  if (Clamped("pitch", value, 0.f, 3.f, pitch_)) AudioDevice::Internal_ApplySettings(this);
}
void AudioSource::set_spatialBlend(float value) {
  if (Clamped("spatialBlend", value, 0.f, 1.f, spatialBlend_)) AudioDevice::Internal_ApplySettings(this);
}
void AudioSource::set_loop(bool value) {
  loop_ = value;
  AudioDevice::Internal_ApplySettings(this);
}
void AudioSource::set_mute(bool value) {
  mute_ = value;
  AudioDevice::Internal_ApplySettings(this);
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Debug::LogWarning(Str("AudioSource.Play: '", gameObject()->name, "' is disabled and cannot play"));
    return;
  }
  // A paused main voice resumes and nothing restarts. If only one-shots were paused, they resume
  // and the clip starts as well.
  if (paused_) {
    UnPause();
    if (mainVoice_ >= 0) return;
  }
  AudioClip* c = clip_.Get();
  if (!c) return;
  // Stopped first, since the new voice takes over mainVoice_.
  if (mainVoice_ >= 0) AudioDevice::Internal_StopVoice(mainVoice_);
  // The clamp keeps a stored start within the clip's present length.
  AudioDevice::Internal_StartVoice(this, c, false, 1.f, std::clamp(startAt_, 0.0, static_cast<double>(c->length())));
  startAt_ = 0.0;
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
  if (!oneShot) {
    Debug::LogWarning(Str("AudioSource.PlayOneShot: no clip given on '", gameObject()->name, "'"));
    return;
  }
  if (!isActiveAndEnabled()) {
    Debug::LogWarning(Str("AudioSource.PlayOneShot: '", gameObject()->name, "' is disabled and cannot play"));
    return;
  }
  float scale = 1.f;
  if (!Clamped("PlayOneShot volumeScale", volumeScale, 0.f, 16.f, scale)) return;
  AudioDevice::Internal_StartVoice(this, oneShot, true, scale, 0.0);
  if (paused_) AudioDevice::Internal_PauseVoices(this, true);  // heard once the source resumes
}

void AudioSource::Stop() {
  AudioDevice::Internal_StopVoices(this);
  paused_ = false;
  startAt_ = 0.0;
}

void AudioSource::Pause() {
  // Pausing an idle source does nothing, so a later one-shot is not held back by it.
  if (paused_ || (mainVoice_ < 0 && oneShots_ == 0)) return;
  paused_ = true;
  AudioDevice::Internal_PauseVoices(this, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  AudioDevice::Internal_PauseVoices(this, false);
}

bool AudioSource::isPlaying() const { return !paused_ && (mainVoice_ >= 0 || oneShots_ > 0); }

float AudioSource::time() const {
  return static_cast<float>(mainVoice_ >= 0 ? AudioDevice::Internal_VoiceTime(mainVoice_) : startAt_);
}

void AudioSource::set_time(float seconds) {
  AudioClip* c = clip_.Get();
  float t = 0.f;
  // Without a clip there is no length to clamp against, so the call is ignored.
  if (!c || !Clamped("time", seconds, 0.f, c->length(), t)) return;
  if (mainVoice_ >= 0) AudioDevice::Internal_SeekVoice(mainVoice_, t);
  else startAt_ = t;
}

void AudioSource::Internal_SetLive(bool live) {
  // Stop also clears the pause and the stored start, so nothing carries over to the next time the
  // source becomes live.
  if (!live) {
    Stop();
  } else if (playOnAwake && clip_.Get()) {
    Play();
  }
}

}  // namespace engine
