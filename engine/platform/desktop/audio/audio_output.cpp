#include "engine/platform/audio_output.h"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

// ALSA prints its own complaints (a machine without a sound card gives a dozen lines) straight
// to stderr; they go to our log instead, where the device's one warning sums them up. The
// library OpenAL loads is the one this program links, so the handler reaches it.
void AlsaToLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  Debug::Log(Str("ALSA: ", file ? file : "", ":", line, " ", function ? function : "", ": ", text,
                 err ? Str(" (", snd_strerror(err), ")") : std::string()));
}

}  // namespace

void PrepareAudioOutput(bool headless) {
  // Headless runs have no sound card to find: the null backend mixes into nothing. A
  // backend chosen by the environment (a test's wave writer) is left alone.
  if (headless) setenv("ALSOFT_DRIVERS", "null", 0);
  // OpenAL's own error lines likewise (unless someone asked for them).
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  snd_lib_error_set_handler(AlsaToLog);
}

}  // namespace engine
