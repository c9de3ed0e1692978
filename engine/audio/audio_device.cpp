/*
 * Keeps a pool of voices, each tying an audio source and a clip to an OpenAL source when there is
 * one. Starting a voice takes a free slot and, if the clip has a device buffer, plays it on a
 * reused or new OpenAL source; a frame hook then advances the positions and stops what has ended.
 * Stopping returns the slot and the OpenAL source to their free lists. Everything shares the one
 * state behind Mixer() without locking, so the calls belong on one thread.
 */
#include "engine/audio/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/audio_output.h"

namespace engine {
namespace {

// One sound being played. `al` stays 0 when the clip has no device buffer; `position` then
// advances all the same.
struct Voice {
  AudioSource* owner = nullptr;
  Ref<AudioClip> clip;
  ALuint al = 0;
  double position = 0.0;  // seconds into the clip
  float volumeScale = 1.f;
  bool oneShot = false;
  bool paused = false;
  bool used = false;
};

// Voices are known by their index in `voices`, so slots are emptied and reused but never erased,
// and the index a source holds stays right when other voices stop.
struct AudioState {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool tried = false;
  bool open = false;
  bool hooked = false;
  std::string name;
  std::vector<Voice> voices;
  std::vector<int> freeVoices;
  std::vector<ALuint> idleSources;  // device sources kept for reuse
  std::vector<AudioClip*> clipsWithBuffers;
  size_t active = 0;
};

AudioState& Mixer() {
  static AudioState s = [] {
    AudioState made;
    made.voices.reserve(AudioDevice::kVoiceCapacity);
    made.freeVoices.reserve(AudioDevice::kVoiceCapacity);
    made.idleSources.reserve(AudioDevice::kVoiceCapacity);
    made.clipsWithBuffers.reserve(64);  // the game's clips, whose buffers are made as they load
    return made;
  }();
  return s;
}

// Listener space (Y up, +Z ahead) to OpenAL's listener-relative space (-Z ahead).
void Place(const Voice& v) {
  // The blend pulls the sound towards the listener: at 0.5, a source at (4, 0, 10) in listener
  // space is placed at (2, 0, 5), sent to OpenAL as (2, 0, -5). At 0 it sits on the listener,
  // wherever the object is.
  const float blend = v.owner->spatialBlend();
  Vector3 local{0, 0, 0};
  if (blend > 0.f) {
    Vector3 world = v.owner->transform()->position();
    AudioListener* ears = AudioListener::Current();
    local = (ears ? ears->transform()->InverseTransformPoint(world) : world) * blend;
  }
  alSource3f(v.al, AL_POSITION, local.x, local.y, -local.z);
}

void Apply(const Voice& v) {
  if (!v.al) return;
  const AudioSource* o = v.owner;
  alSourcef(v.al, AL_GAIN, o->mute() ? 0.f : o->volume() * v.volumeScale);
  alSourcef(v.al, AL_PITCH, o->pitch());
  alSourcei(v.al, AL_LOOPING, !v.oneShot && o->loop() ? AL_TRUE : AL_FALSE);
  Place(v);
}

}  // namespace

bool AudioDevice::Open() {
  AudioState& s = Mixer();
  // A failed attempt also counts as tried, so it is not repeated until Close resets the flag.
  if (s.tried) return s.open;
  s.tried = true;
  PrepareAudioOutput(Application::isHeadless);
  s.device = alcOpenDevice(nullptr);
  if (s.device) s.context = alcCreateContext(s.device, nullptr);
  if (!s.device || !s.context || !alcMakeContextCurrent(s.context)) {
    Debug::LogWarning("AudioDevice: no audio device could be opened; playing silently");
    if (s.context) alcDestroyContext(s.context);
    if (s.device) alcCloseDevice(s.device);
    s.context = nullptr;
    s.device = nullptr;
    return false;
  }
  const ALCchar* name = alcGetString(s.device, ALC_DEVICE_SPECIFIER);
  s.name = name ? name : "";
  s.open = true;
  static bool closeAtExit = false;  // so the library never finds a device left open
  // Mixer() has built its static state before this handler is registered, and exit work runs in
  // reverse order, so Close still finds the state alive. The flag keeps reopening from registering
  // it twice.
  if (!closeAtExit) closeAtExit = std::atexit([] { AudioDevice::Close(); }) == 0;
  alListenerf(AL_GAIN, AudioListener::volume());
  Debug::Log(Str("AudioDevice: opened '", s.name, "'"));
  return true;
}

void AudioDevice::Close() {
  AudioState& s = Mixer();
  // Order matters: stopping the voices detaches their buffers and moves their sources to
  // `idleSources`, then the sources and buffers are deleted while the context is still current,
  // and the context and device go last.
  for (size_t i = 0; i < s.voices.size(); ++i)
    if (s.voices[i].used) Internal_StopVoice(static_cast<int>(i));
  if (s.open) {
    if (!s.idleSources.empty()) alDeleteSources(static_cast<ALsizei>(s.idleSources.size()), s.idleSources.data());
    for (AudioClip* c : s.clipsWithBuffers) {
      alDeleteBuffers(1, &c->buffer_);
      c->buffer_ = 0;
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(s.context);
    alcCloseDevice(s.device);
  }
  s.idleSources.clear();
  s.clipsWithBuffers.clear();
  s.context = nullptr;
  s.device = nullptr;
  s.open = false;
  s.tried = false;  // a later play may open it again
}

bool AudioDevice::IsOpen() { return Mixer().open; }
const std::string& AudioDevice::DeviceName() { return Mixer().name; }
size_t AudioDevice::ActiveVoices() { return Mixer().active; }

void AudioDevice::Tick() {
  AudioState& s = Mixer();
  if (s.active == 0) return;
  const double dt = Time::unscaledDeltaTime;
  for (size_t i = 0; i < s.voices.size(); ++i) {
    // Stopping a voice empties its slot without shrinking the vector, so this index loop may stop
    // voices as it goes.
    Voice& v = s.voices[i];
    if (!v.used || v.paused) continue;
    AudioClip* clip = v.clip.Get();
    if (!clip) {
      Internal_StopVoice(static_cast<int>(i));
      continue;
    }
    v.position += dt * v.owner->pitch();
    const double length = clip->length();
    // The small tolerance absorbs rounding: a 0.5 s clip ends at 0.4999995 instead of lasting one
    // more frame.
    if (v.position >= length - 1e-6) {
      // An empty clip ends even when looping, since fmod by a length of 0 gives NaN.
      if (v.oneShot || !v.owner->loop() || length <= 0.0) {
        Internal_StopVoice(static_cast<int>(i));
        continue;
      }
      // Keeps the overshoot so loops do not drift: 2.1 s into a 2 s clip becomes 0.1 s.
      v.position = std::fmod(v.position, length);
    }
    if (v.al && v.owner->spatialBlend() > 0.f) Place(v);
  }
}

// Needs a non-null owner and clip. Answers the slot index, which for a one-shot is not stored in
// the owner; only its count goes up.
int AudioDevice::Internal_StartVoice(AudioSource* owner, AudioClip* clip, bool oneShot, float volumeScale,
                                     double from) {
  AudioState& s = Mixer();
  if (!s.hooked) {
    s.hooked = true;
    Engine::AddHook(FramePhase::FrameBegin, [] { Tick(); });
  }
  int index;
  if (!s.freeVoices.empty()) {
    index = s.freeVoices.back();
    s.freeVoices.pop_back();
  } else {
    index = static_cast<int>(s.voices.size());
    s.voices.emplace_back();
    // Room for every slot to be free at once, so stopping a voice need not allocate.
    s.freeVoices.reserve(s.voices.capacity());
  }
  Voice& v = s.voices[index];
  v = Voice{};
  v.owner = owner;
  v.clip = clip;
  v.position = from;
  v.volumeScale = volumeScale;
  v.oneShot = oneShot;
  v.used = true;
  ++s.active;
  if (oneShot) ++owner->oneShots_;
  else owner->mainVoice_ = index;

  if (ALuint buffer = clip->Internal_Buffer()) {
    if (!s.idleSources.empty()) {
      v.al = s.idleSources.back();
      s.idleSources.pop_back();
    } else {
      alGenSources(1, &v.al);
    }
    // Place gives positions already relative to the listener, so OpenAL must not apply its own
    // listener position.
    alSourcei(v.al, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcei(v.al, AL_BUFFER, static_cast<ALint>(buffer));
    Apply(v);
    if (from > 0.0) alSourcef(v.al, AL_SEC_OFFSET, static_cast<float>(from));
    alSourcePlay(v.al);
  }
  return index;
}

// Indices that are out of range or already stopped are ignored, so -1 may be passed.
void AudioDevice::Internal_StopVoice(int index) {
  AudioState& s = Mixer();
  if (index < 0 || index >= static_cast<int>(s.voices.size()) || !s.voices[index].used) return;
  Voice& v = s.voices[index];
  if (v.al) {
    alSourceStop(v.al);
    // An idle source must not hold on to the buffer, or OpenAL would refuse to delete it.
    alSourcei(v.al, AL_BUFFER, 0);
    s.idleSources.push_back(v.al);
  }
  // `mainVoice_` is cleared only if it still names this voice; a newer voice's index is left
  // alone.
  if (v.oneShot) --v.owner->oneShots_;
  else if (v.owner->mainVoice_ == index) v.owner->mainVoice_ = -1;
  v = Voice{};
  s.freeVoices.push_back(index);
  --s.active;
}

void AudioDevice::Internal_StopVoices(const AudioSource* owner) {
  AudioState& s = Mixer();
  for (size_t i = 0; i < s.voices.size(); ++i)
    if (s.voices[i].used && s.voices[i].owner == owner) Internal_StopVoice(static_cast<int>(i));
}

void AudioDevice::Internal_PauseVoices(const AudioSource* owner, bool paused) {
  for (Voice& v : Mixer().voices) {
    // Voices already in the wanted state are skipped: alSourcePlay on a playing source would start
    // it again from the beginning, while on a paused one it resumes.
    if (!v.used || v.owner != owner || v.paused == paused) continue;
    v.paused = paused;
    if (v.al) paused ? alSourcePause(v.al) : alSourcePlay(v.al);
  }
}

void AudioDevice::Internal_ApplySettings(const AudioSource* owner) {
  for (const Voice& v : Mixer().voices)
    if (v.used && v.owner == owner) Apply(v);
}

double AudioDevice::Internal_VoiceTime(int index) {
  AudioState& s = Mixer();
  // A stopped slot was reset, so it reads 0 until it is reused.
  return index >= 0 && index < static_cast<int>(s.voices.size()) ? s.voices[index].position : 0.0;
}

void AudioDevice::Internal_SeekVoice(int index, double seconds) {
  AudioState& s = Mixer();
  if (index < 0 || index >= static_cast<int>(s.voices.size()) || !s.voices[index].used) return;
  Voice& v = s.voices[index];
  v.position = seconds;
  if (v.al) alSourcef(v.al, AL_SEC_OFFSET, static_cast<float>(seconds));
}

void AudioDevice::Internal_TrackBuffer(AudioClip* clip) { Mixer().clipsWithBuffers.push_back(clip); }

void AudioDevice::Internal_ReleaseBuffer(AudioClip* clip, unsigned buffer) {
  AudioState& s = Mixer();
  // A buffer still attached to a source cannot be deleted: end the voices playing it first.
  for (size_t i = 0; i < s.voices.size(); ++i)
    if (s.voices[i].used && s.voices[i].clip.Get() == clip) Internal_StopVoice(static_cast<int>(i));
  // Close writes to every clip in this list, so a clip must leave it before it is destroyed.
  std::erase(s.clipsWithBuffers, clip);
  if (s.open) {
    ALuint b = buffer;
    alDeleteBuffers(1, &b);
  }
}

}  // namespace engine
