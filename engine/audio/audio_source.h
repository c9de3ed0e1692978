#pragma once
// Plays clips from a scene object. `Play` plays the source's clip (restarting it, or
// resuming after `Pause`); `PlayOneShot` layers a clip over whatever plays, and `Stop`
// ends both. A source plays only while active and enabled: disabling stops it, and
// becoming live plays the clip when `playOnAwake` is set.
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class AudioDevice;

class AudioSource : public Behaviour {
 public:
  ~AudioSource() override;

  AudioClip* clip() const { return clip_.Get(); }
  void set_clip(AudioClip* value);  // a new clip stops the one playing
  float volume() const { return volume_; }
  void set_volume(float value);  // clamped to [0, 1]
  float pitch() const { return pitch_; }
  void set_pitch(float value);  // clamped to [0, 3]; 0 holds the sound where it is
  bool loop() const { return loop_; }
  void set_loop(bool value);
  bool mute() const { return mute_; }
  void set_mute(bool value);  // silent, but time runs on
  float spatialBlend() const { return spatialBlend_; }
  void set_spatialBlend(float value);  // 0 = 2D, 1 = fully placed in 3D; clamped to [0, 1]
  bool playOnAwake = true;

  void Play();
  void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.f);
  void Stop();
  void Pause();
  void UnPause();

  // True while the clip or a one-shot plays (not while paused).
  bool isPlaying() const;
  // Position in the clip, in seconds; setting it seeks (or sets where the next Play starts).
  float time() const;
  void set_time(float seconds);

 protected:
  void Internal_SetLive(bool live) override;

 private:
  friend class AudioDevice;
  Ref<AudioClip> clip_;
  float volume_ = 1.f;
  float pitch_ = 1.f;
  bool loop_ = false;
  bool mute_ = false;
  float spatialBlend_ = 0.f;
  bool paused_ = false;
  int mainVoice_ = -1;
  int oneShots_ = 0;
  double startAt_ = 0.0;
};

}  // namespace engine
