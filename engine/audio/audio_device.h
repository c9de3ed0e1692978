#pragma once
// The audio device (OpenAL Soft) and the voices that play clips on it.
//
// The engine, not the device, decides how far each voice has played: every frame the
// position advances by the frame's unscaled time × pitch, and a one-time voice ends when
// its clip's length is reached. So sources report the same state with a real device, with
// the null backend (headless runs open ALSOFT_DRIVERS=null unless the variable is set), or
// with no device at all (sound is then silent, never an error).
#include <cstddef>
#include <string>

namespace engine {

class AudioClip;
class AudioSource;

class AudioDevice {
 public:
  // Opens the default device once; later calls answer whether one is open. A failure is
  // logged once and the engine plays silently.
  static bool Open();
  // Stops every voice and closes the device (a wave-writer device finishes its file).
  static void Close();
  static bool IsOpen();
  static const std::string& DeviceName();
  static size_t ActiveVoices();

  // Voices the mixer holds storage for from the start, so sounds up to this many at once
  // start without allocating; more still play, each one past it growing the lists.
  static constexpr int kVoiceCapacity = 32;

  // Advances voices; the frame loop calls it at the start of each frame.
  static void Tick();

  // For clips and sources.
  static void Internal_TrackBuffer(AudioClip* clip);
  static void Internal_ReleaseBuffer(AudioClip* clip, unsigned buffer);
  static int Internal_StartVoice(AudioSource* owner, AudioClip* clip, bool oneShot, float volumeScale, double from);
  static void Internal_StopVoice(int voice);
  static void Internal_StopVoices(const AudioSource* owner);
  static void Internal_PauseVoices(const AudioSource* owner, bool paused);
  static void Internal_ApplySettings(const AudioSource* owner);
  static double Internal_VoiceTime(int voice);
  static void Internal_SeekVoice(int voice, double seconds);
};

}  // namespace engine
