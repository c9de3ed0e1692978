/*
 * Holds the master volume, sent to OpenAL as the listener gain while a device is open, and the
 * list of live listeners in the order they became live.
 */
#include "engine/audio/audio_listener.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"

namespace engine {
namespace {
float gVolume = 1.f;
std::vector<AudioListener*>& Live() {
  static std::vector<AudioListener*> live;
  return live;
}
}  // namespace

// Keeps Current() from answering a destroyed listener.
AudioListener::~AudioListener() { std::erase(Live(), this); }

float AudioListener::volume() { return gVolume; }

void AudioListener::set_volume(float value) {
  if (!std::isfinite(value)) {
    Debug::LogWarning(Str("AudioListener.volume: ignored ", value));
    return;
  }
  gVolume = std::clamp(value, 0.f, 1.f);
  if (AudioDevice::IsOpen()) alListenerf(AL_GAIN, gVolume);
}

AudioListener* AudioListener::Current() { return Live().empty() ? nullptr : Live().front(); }

void AudioListener::Internal_SetLive(bool live) {
  // Erasing first prevents duplicates; a listener made live again moves to the back.
  std::erase(Live(), this);
  if (live) Live().push_back(this);
}

}  // namespace engine
