#include "engine/platform/audio_output.h"

namespace engine {

// Emscripten's OpenAL plays through Web Audio; the browser starts its audio context after
// the first touch or key, and the library resumes it then by itself.
void PrepareAudioOutput(bool) {}

}  // namespace engine
