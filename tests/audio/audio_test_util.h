#pragma once
// Sound fixtures: generated tones and hand-built WAV files.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

inline std::unique_ptr<engine::AudioClip> Tone(float hz, float seconds, int rate = 8000, int channels = 1) {
  const int frames = static_cast<int>(std::lround(seconds * rate));
  std::vector<float> s(static_cast<size_t>(frames) * channels);
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) s[i * channels + c] = 0.5f * std::sin(6.2831853f * hz * i / rate);
  return engine::AudioClip::Create("tone", s, channels, rate);
}

// A RIFF/WAVE image: a fmt chunk (format, channels, rate, bits) and a data chunk whose
// declared size may exceed the bytes present.
inline std::vector<std::uint8_t> WavBytes(int format, int channels, int rate, int bits,
                                          const std::vector<std::uint8_t>& pcm, std::uint32_t declaredData = 0) {
  std::vector<std::uint8_t> b;
  b.reserve(64 + pcm.size());
  auto u32 = [&b](std::uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
  auto u16 = [&b](std::uint16_t v) { b.push_back(v & 0xff); b.push_back(static_cast<std::uint8_t>(v >> 8)); };
  auto tag = [&b](const char* t) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i])); };
  tag("RIFF");
  u32(0);
  tag("WAVE");
  tag("LIST");  // a chunk the reader must step over (odd size: padded)
  u32(3);
  tag("abc");  // three bytes and the pad
  tag("fmt ");
  u32(16);
  u16(static_cast<std::uint16_t>(format));
  u16(static_cast<std::uint16_t>(channels));
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate * channels * bits / 8));
  u16(static_cast<std::uint16_t>(channels * bits / 8));
  u16(static_cast<std::uint16_t>(bits));
  tag("data");
  u32(declaredData ? declaredData : static_cast<std::uint32_t>(pcm.size()));
  for (std::uint8_t v : pcm) b.push_back(v);
  return b;
}
