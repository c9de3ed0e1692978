#pragma once
// What the platform does before the audio device opens: the OpenAL library's own
// settings and where its back end's complaints go.
namespace engine {

// Call once, right before the device opens. `headless`: no sound card is wanted, so the
// library mixes into nothing (unless the environment already chose a back end, as a
// test's wave writer does). The back end's and the library's own error lines go to the
// log instead of stderr.
void PrepareAudioOutput(bool headless);

}  // namespace engine
