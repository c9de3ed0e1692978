#pragma once
// Sound data: 16-bit PCM, mono or stereo, made from float samples (the game generates its
// sounds) or read from a WAV file (8- or 16-bit PCM). The device buffer is made on first
// play, so clips can be built before, or without, an audio device.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class AudioClip : public Object {
 public:
  // `samples` are interleaved frames in [-1, 1] (values outside are clipped). Answers
  // nullptr, after logging, for 0 or more than 2 channels, a rate outside 1..192000 Hz,
  // or a sample count that is not a whole number of frames.
  static std::unique_ptr<AudioClip> Create(const std::string& name, std::span<const float> samples, int channels,
                                           int frequency);
  // A WAV file; nullptr after logging "<file>: <what is wrong>" when it cannot be read.
  static std::unique_ptr<AudioClip> LoadWav(const std::string& path);
  static std::unique_ptr<AudioClip> FromWavBytes(const std::string& name, std::span<const std::uint8_t> bytes,
                                                 const std::string& file);
  ~AudioClip() override;

  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  int samples() const { return static_cast<int>(data_.size() / channels_); }  // frames
  float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
  const std::vector<std::int16_t>& data() const { return data_; }  // interleaved

  // The device buffer (0 without a device); made on first use.
  unsigned Internal_Buffer();

 private:
  friend class AudioDevice;
  AudioClip(std::string name, std::vector<std::int16_t> data, int channels, int frequency);
  std::vector<std::int16_t> data_;
  int channels_ = 1;
  int frequency_ = 44100;
  unsigned buffer_ = 0;
};

}  // namespace engine
