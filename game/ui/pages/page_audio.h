#pragma once
// The sounds the pages play, by the audio configuration's clips. One place for them, so
// the pages do not care which audio layer plays a clip.
#include <string>

class AudioConfig;

namespace page_audio {
// Plays `clip` once at the volume factor and pitch; an empty clip plays nothing.
void PlayClip(const std::string& clip, float volume = 1.f, float pitch = 1.f);
// The audio configuration, or nullptr (logged once by the configuration) when missing.
const AudioConfig* Clips();
// Every clip asked for so far, in order (checks and the debug panel read it).
inline int clipsPlayed = 0;
inline std::string lastClip;
void Reset();
}  // namespace page_audio
