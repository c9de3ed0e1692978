/*
 * Turns float samples or WAV bytes into interleaved 16-bit mono or stereo PCM and uploads it to
 * OpenAL the first time a buffer is asked for. LoadWav reads a file and passes its bytes to
 * FromWavBytes; that and Create check their input, log an error and return nullptr on failure, so
 * the constructor checks nothing itself. Internal_Buffer caches the uploaded buffer in buffer_,
 * where 0 means none, and reports the clip to AudioDevice, through which the destructor later
 * releases it.
 */
#include "engine/audio/audio_clip.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/audio_device.h"
#include "engine/platform/file_store.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kMaxFrequency = 192000;

// Built byte by byte, so the pointer needs no alignment and the host's byte order doesn't matter:
// 44 AC 00 00 reads as 44100. The top byte is widened to unsigned first, because shifting a value
// of 0x80 or more by 24 would overflow int.
std::uint32_t U32(const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24; }
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

bool CheckShape(const std::string& what, int channels, int frequency) {
  if (channels < 1 || channels > 2) {
    Debug::LogError(Str(what, ": ", channels, " channels (only mono and stereo are played)"));
    return false;
  }
  // A WAV rate too big for int arrives here negative and fails the lower bound.
  if (frequency < 1 || frequency > kMaxFrequency) {
    Debug::LogError(Str(what, ": sample rate ", frequency, " Hz is out of range"));
    return false;
  }
  return true;
}

}  // namespace

AudioClip::AudioClip(std::string clipName, std::vector<std::int16_t> data, int channels, int frequency)
    : data_(std::move(data)), channels_(channels), frequency_(frequency) {
  name = std::move(clipName);
}

AudioClip::~AudioClip() {
  if (buffer_) AudioDevice::Internal_ReleaseBuffer(this, buffer_);
}

std::unique_ptr<AudioClip> AudioClip::Create(const std::string& name, std::span<const float> samples, int channels,
                                             int frequency) {
  if (!CheckShape(Str("AudioClip '", name, "'"), channels, frequency)) return nullptr;
  // CheckShape has already ruled out zero channels, so the remainder is defined. Seven stereo
  // samples are refused; an empty span passes and makes an empty clip.
  if (samples.size() % static_cast<size_t>(channels) != 0) {
    Debug::LogError(Str("AudioClip '", name, "': ", samples.size(), " samples are not whole frames of ", channels,
                        " channels"));
    return nullptr;
  }
  std::vector<std::int16_t> data(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    // NaN would pass through clamp and has no defined rounding, so non-finite samples become
    // silence. Full scale maps to ±32767, and 0.5 gives 16384.
    float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.f, 1.f) : 0.f;
    data[i] = static_cast<std::int16_t>(std::lround(s * 32767.f));
  }
  return std::unique_ptr<AudioClip>(new AudioClip(name, std::move(data), channels, frequency));
}

std::unique_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
  auto bytes = ReadFile(path);
  if (!bytes) {
    Debug::LogError(Str(path, ": cannot read the file"));
    return nullptr;
  }
  // Without a slash, npos + 1 wraps to 0 and the whole path is kept; "sfx/door.open.wav" gives
  // "door.open".
  std::string stem = path.substr(path.find_last_of('/') + 1);
  stem = stem.substr(0, stem.rfind('.'));
  return FromWavBytes(stem, std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), path);
}

std::unique_ptr<AudioClip> AudioClip::FromWavBytes(const std::string& name, std::span<const std::uint8_t> bytes,
                                                   const std::string& file) {
  const std::uint8_t* p = bytes.data();
  const size_t n = bytes.size();
  if (n < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) {
    Debug::LogError(Str(file, ": not a RIFF/WAVE file"));
    return nullptr;
  }
  int channels = 0, frequency = 0, bits = 0;
  bool haveFormat = false;
  const std::uint8_t* pcm = nullptr;
  size_t pcmSize = 0;
  // The loop condition guarantees a whole 8-byte chunk header, so avail can't underflow. Samples
  // are decoded after the walk, so fmt and data may come in either order.
  for (size_t at = 12; at + 8 <= n;) {
    const std::uint8_t* chunk = p + at;
    size_t size = U32(chunk + 4);
    size_t avail = n - at - 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || avail < 16) {
        Debug::LogError(Str(file, ": fmt: chunk too short"));
        return nullptr;
      }
      std::uint16_t format = U16(chunk + 8);
      // The extensible form carries the real format in its sub-format GUID's first two bytes.
      if (format == 0xFFFE && size >= 40 && avail >= 40) format = U16(chunk + 8 + 24);
      if (format != 1) {
        Debug::LogError(Str(file, ": fmt: format ", format, " is not PCM"));
        return nullptr;
      }
      channels = U16(chunk + 10);
      frequency = static_cast<int>(U32(chunk + 12));
      bits = U16(chunk + 22);
      if (bits != 8 && bits != 16) {
        Debug::LogError(Str(file, ": fmt: ", bits, "-bit samples (8 or 16 are read)"));
        return nullptr;
      }
      if (!CheckShape(Str(file, ": fmt"), channels, frequency)) return nullptr;
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      pcm = chunk + 8;
      pcmSize = size;
      if (size > avail) {
        Debug::LogWarning(Str(file, ": data: chunk cut short (", avail, " of ", size, " bytes); reading what is there"));
        pcmSize = avail;
      }
    }
    // Stops before the position moves past the end. Otherwise a 5-byte chunk advances 14: header,
    // body and one pad byte.
    if (size > avail) break;
    at += 8 + size + (size & 1);  // chunks are padded to even sizes
  }
  if (!haveFormat) {
    Debug::LogError(Str(file, ": no fmt chunk"));
    return nullptr;
  }
  if (!pcm) {
    Debug::LogError(Str(file, ": no data chunk"));
    return nullptr;
  }
  const size_t frameBytes = static_cast<size_t>(channels) * (bits / 8);
  // Division drops a trailing partial frame: 10 bytes of 16-bit stereo give 2 frames, 4 samples.
  const size_t count = pcmSize / frameBytes * channels;
  std::vector<std::int16_t> data(count);
  // 8-bit WAV samples are unsigned around 128, so 0 becomes -32768 and 255 becomes 32512.
  for (size_t i = 0; i < count; ++i)
    data[i] = bits == 8 ? static_cast<std::int16_t>((pcm[i] - 128) * 256) : static_cast<std::int16_t>(U16(pcm + 2 * i));
  return std::unique_ptr<AudioClip>(new AudioClip(name, std::move(data), channels, frequency));
}

unsigned AudioClip::Internal_Buffer() {
  // An empty clip or a device that won't open yields 0, and a later call tries again.
  if (buffer_ || data_.empty() || !AudioDevice::Open()) return buffer_;
  ALuint b = 0;
  // Clears any error left by earlier OpenAL calls, so the check below sees only this upload's.
  alGetError();
  alGenBuffers(1, &b);
  alBufferData(b, channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, data_.data(),
               static_cast<ALsizei>(data_.size() * sizeof(std::int16_t)), frequency_);
  if (ALenum err = alGetError(); err != AL_NO_ERROR) {
    Debug::LogError(Str("AudioClip '", name, "': the device refused the sound data (OpenAL error ", err, ")"));
    if (b) alDeleteBuffers(1, &b);
    return 0;
  }
  buffer_ = b;
  AudioDevice::Internal_TrackBuffer(this);
  return buffer_;
}

}  // namespace engine
