#pragma once
// One call per game event that makes a sound or a vibration. Until the audio manager
// is up these only keep count, so the rest of the game can call them freely.
class GameAudioController {
 public:
  static void PlayButtonAudio();
  static void PlayBounceSpawn(float pitch);
  static void PlayBounceHide(float pitch);
  static void PlayFinishAudio();
  static void PlayObstacleHitAudio();
  static void PlayDrivingAwayAudio();
  static void PlayHornShortAudio();
  static void PlayBlood();
  static void VibrateShort();
  static void VibrateLevelFinish();
  static bool IsOnMobile();

  // The last pitches asked for; checks and the debug panel read them.
  static inline float lastSpawnPitch = 0.f;
  static inline float lastHidePitch = 0.f;
  static inline int soundsAsked = 0;
  static void Reset() {
    lastSpawnPitch = lastHidePitch = 0.f;
    soundsAsked = 0;
  }
};
