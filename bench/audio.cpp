// Frames with 32 looping sources playing on the null backend, and the steady-state cost of
// replaying one-shot sounds (voices and device sources are reused, not reallocated).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "alloc_counter.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

using namespace engine;

namespace {
// A mono sine at 22050 samples a second: 0.5 s gives 11025 samples, and 0.05 radians per sample is
// a tone of about 175 Hz.
std::unique_ptr<AudioClip> Tone(float seconds) {
  std::vector<float> s(static_cast<size_t>(seconds * 22050));
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.3f * std::sin(0.05f * static_cast<float>(i));
  return AudioClip::Create("tone", s, 1, 22050);
}
}  // namespace

static void BM_Frame32PlayingSources(benchmark::State& state) {
  Engine::Reset();
  // Game time moves on by 1/60 s a frame, however fast the loop runs.
  Engine::UseFixedClock(60.f);
  // The sources are handed a plain pointer; the clip stays owned here and outlives the closing
  // Reset.
  auto clip = Tone(0.5f);
  for (int i = 0; i < 32; ++i) {
    auto* src = GameObject::Create("speaker")->AddComponent<AudioSource>();
    src->set_clip(clip.get());
    // Without looping, the 0.5 s clip would be over after about 30 frames and the rest would
    // measure silent sources.
    src->set_loop(true);
    // Odd sources are fully spatial and even ones not at all, 16 of each, so the frame covers both
    // kinds.
    src->set_spatialBlend(i % 2 ? 1.f : 0.f);
    src->Play();
  }
  for (int i = 0; i < 10; ++i) Engine::Frame();
  bench::RunCountingAllocations(state, "allocs_per_frame", [] { Engine::Frame(); });
  Engine::Reset();
}
BENCHMARK(BM_Frame32PlayingSources)->Unit(benchmark::kMicrosecond);

static void BM_OneShotReplay(benchmark::State& state) {
  Engine::Reset();
  Engine::UseFixedClock(60.f);
  auto clip = Tone(0.05f);
  auto* src = GameObject::Create("speaker")->AddComponent<AudioSource>();
  for (int i = 0; i < 8; ++i) src->PlayOneShot(clip.get());  // warm the pools
  src->Stop();
  std::uint64_t allocs = 0, plays = 0;
  for (auto _ : state) {
    std::uint64_t before = bench::AllocationCount();
    src->PlayOneShot(clip.get());
    // Stopping before the next play keeps sounds from piling up over the iterations; the stop is
    // part of the measured cost and count.
    src->Stop();
    allocs += bench::AllocationCount() - before;
    ++plays;
  }
  state.counters["allocs_per_play"] = static_cast<double>(allocs) / static_cast<double>(plays);
  Engine::Reset();
}
BENCHMARK(BM_OneShotReplay)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
