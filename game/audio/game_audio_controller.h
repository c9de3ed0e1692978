#pragma once
// One call per game event that makes a sound or a vibration, with the clips of the audio
// configuration. The component on the game scene starts the background music when the
// scene is built. Bounce sounds and the short vibration are rate limited (0.07 s of game
// time), so a group of cars bouncing in at once does not stack dozens of pops.
#include <string_view>

#include "engine/core/component.h"

namespace engine {
class AudioSource;
}

class GameAudioController : public engine::MonoBehaviour {
 public:
  static constexpr float kMinInterval = 0.07f;

  void Awake() override;
  void OnDestroy() override;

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
  // The template setting Volume is not 0.
  static bool SoundEnabled();

  // A clip of the audio configuration by its resource path ("Audio/coin"); nullptr when
  // sound is off. The pages' own sounds (success, fail, coin, ...) go through this.
  static engine::AudioSource* PlaySound(std::string_view clipPath, float volumePercentage = 1.f, float pitch = 1.f);

  static void Reset();

  static inline GameAudioController* instance = nullptr;
  // Game time of the last rate-limited event of each kind.
  static inline float lastVibrationTime = -1.f;
  static inline float lastCoinCollectedSound = -1.f;
  static inline float lastBounceSpawnSound = -1.f;
  static inline float lastBounceHideSound = -1.f;

  // What the board asked for, played or not (checks and the debug panel read them).
  static inline float lastSpawnPitch = 0.f;
  static inline float lastHidePitch = 0.f;
  static inline int soundsAsked = 0;
};
