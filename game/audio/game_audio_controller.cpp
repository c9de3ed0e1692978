/*
 * Turns game events into sounds and vibrations. The board listener maps car events to the static
 * play calls, which pick a clip path out of the audio configuration and hand it through PlaySound
 * to the audio manager. The component itself matters at scene start, when it preloads the clips
 * and starts the music; the play calls need no instance. Rate limits, counters and last pitches
 * are static, so they outlive a scene until Reset puts them back.
 */
#include "game/audio/game_audio_controller.h"

#include "data/config_manager.h"
#include "engine/core/static_resets.h"
#include "game/board/board_events.h"
#include "engine/core/time.h"
#include "game/progress/prefs_settings.h"
#include "game/tween/tween.h"
#include "kit/audio/audio_clips.h"
#include "kit/audio/audio_manager.h"
#include "kit/audio/vibrate_manager.h"

UNPARK_STATIC_RESET(GameAudioController, &GameAudioController::Reset);

namespace {
// The board's cars make their sounds and the short vibration.
class CarSounds : public BoardListener {
  void OnCarEvent(MovableController&, CarEvent event) override {
    switch (event) {
      case CarEvent::Started: GameAudioController::VibrateShort(); break;
      case CarEvent::HitObstacle:
        GameAudioController::PlayObstacleHitAudio();
        GameAudioController::VibrateShort();
        break;
      case CarEvent::HitCar:
        GameAudioController::PlayHornShortAudio();
        GameAudioController::VibrateShort();
        break;
      case CarEvent::HitPedestrian:
        GameAudioController::PlayBlood();
        GameAudioController::VibrateShort();
        break;
      case CarEvent::LeftLot: GameAudioController::PlayDrivingAwayAudio(); break;
      case CarEvent::Waiting: GameAudioController::PlayHornShortAudio(); break;
      case CarEvent::Bumped:
      case CarEvent::OnTheRoad:
      case CarEvent::Finished: break;
    }
  }
};
UNPARK_BOARD_LISTENER(CarSounds);
}  // namespace

namespace {
using ClipField = std::string AudioConfig::*;

// Counts the request before anything can fail, so soundsAsked also covers sounds that do not play.
// Without a configuration an empty path goes on to the clip lookup.
engine::AudioSource* Play(ClipField clip, float volumePercentage = 1.f, float pitch = 1.f) {
  ++GameAudioController::soundsAsked;
  const AudioConfig* config = ConfigManager::AudioConfig();
  // A view of the configured path: the clip is found without copying it.
  return GameAudioController::PlaySound(config ? std::string_view(config->*clip) : std::string_view(), volumePercentage, pitch);
}

// Every sound the game plays: read, and given its device buffer, when the game scene loads,
// so that the first play of each (many come at the win) reads no file and allocates nothing.
constexpr ClipField kSounds[] = {
    &AudioConfig::buttonSound,          &AudioConfig::finishAudioClip,     &AudioConfig::obstacleHitAudioClip,
    &AudioConfig::drivingAwayAudioClip, &AudioConfig::finalCoinCollectClip, &AudioConfig::bounceSpawnAudioClip,
    &AudioConfig::bounceHideAudioClip,  &AudioConfig::hornShort,           &AudioConfig::hornLong,
    &AudioConfig::success,              &AudioConfig::percentage,          &AudioConfig::coin,
    &AudioConfig::blood,                &AudioConfig::fail,                &AudioConfig::storeEnter,
    &AudioConfig::storeOut,             &AudioConfig::skin,                &AudioConfig::skinButton,
    &AudioConfig::randomResult};

// A clip that cannot be found is skipped. A sound added to the configuration has to be listed in
// kSounds too, or it is not preloaded.
void LoadSounds(const AudioConfig& config) {
  for (ClipField clip : kSounds)
    if (engine::AudioClip* loaded = AudioClips::Get(config.*clip)) loaded->Internal_Buffer();
}

float PassVolume() {
  const GameConfig* config = ConfigManager::GameConfig();
  return config ? config->passVolumePercentage : 1.f;
}

// True (and the time noted) when at least kMinInterval of game time has passed since `last`.
bool DueSince(float& last) {
  // A negative `last` means never. A refused call leaves `last` alone, so steady calls cannot hold
  // the limit shut: after a pass at 2.00, a call at 2.05 is refused and one at 2.08 passes.
  const float now = engine::Time::time;
  // A clock that went back belongs to a new run (tests restart the engine).
  if (last >= 0.f && now >= last && now - last < GameAudioController::kMinInterval) return false;
  last = now;
  return true;
}
}  // namespace

void GameAudioController::Awake() {
  instance = this;
  const AudioConfig* audio = ConfigManager::AudioConfig();
  const GameConfig* game = ConfigManager::GameConfig();
  if (audio) LoadSounds(*audio);
  const std::string* music = audio ? audio->GetRandomMusic() : nullptr;
  // A reloaded game scene must not start a second loop over the one playing.
  AudioManager::ReleaseMusic();
  AudioManager::PlayMusic(music ? AudioClips::Get(*music) : nullptr, game ? game->bgmVolumePercentage : 1.f);
  if (!AudioManager::IsMusicEnabled()) AudioManager::ReleaseMusic();
}

// If a new controller wakes before the old one is destroyed, the old one must not clear the new
// pointer.
void GameAudioController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

engine::AudioSource* GameAudioController::PlaySound(std::string_view clipPath, float volumePercentage, float pitch) {
  return AudioManager::PlaySound(AudioClips::Get(clipPath), volumePercentage, pitch);
}

bool GameAudioController::SoundEnabled() { return PrefsSettings::GetFloat(PrefsSettings::Key::Volume) != 0.f; }

void GameAudioController::PlayButtonAudio() { Play(&AudioConfig::buttonSound); }

// The pitch is recorded even for a refused sound. The setting is tested before the clock, so a
// muted call does not use up the interval. Each request counts once: here when refused, inside
// Play otherwise.
void GameAudioController::PlayBounceSpawn(float pitch) {
  lastSpawnPitch = pitch;
  if (!SoundEnabled() || !DueSince(lastBounceSpawnSound)) {
    ++soundsAsked;
    return;
  }
  Play(&AudioConfig::bounceSpawnAudioClip, 1.f, pitch);
}

void GameAudioController::PlayBounceHide(float pitch) {
  lastHidePitch = pitch;
  if (!DueSince(lastBounceHideSound)) {
    ++soundsAsked;
    return;
  }
  Play(&AudioConfig::bounceHideAudioClip, 1.f, pitch);
}

void GameAudioController::PlayFinishAudio() { Play(&AudioConfig::finishAudioClip, PassVolume()); }
void GameAudioController::PlayObstacleHitAudio() { Play(&AudioConfig::obstacleHitAudioClip); }
void GameAudioController::PlayDrivingAwayAudio() { Play(&AudioConfig::drivingAwayAudioClip); }
void GameAudioController::PlayBlood() { Play(&AudioConfig::blood); }

// Two sounds, the hit at once and the horn 0.1 s later, so soundsAsked rises by two, the second
// time when the delayed call runs. The lambda captures nothing and so does not depend on a live
// controller.
void GameAudioController::PlayHornShortAudio() {
  Play(&AudioConfig::obstacleHitAudioClip);
  Tween::DelayedCall(0.1f, [] { Play(&AudioConfig::hornShort); });
}

void GameAudioController::VibrateShort() {
  if (IsOnMobile() && DueSince(lastVibrationTime)) VibrateManager::WeakVibrate();
}

// Not rate limited, so a bump just before the finish cannot swallow this vibration.
void GameAudioController::VibrateLevelFinish() {
  if (IsOnMobile()) VibrateManager::WeakVibrate();
}

bool GameAudioController::IsOnMobile() { return VibrateManager::IsOnMobile(); }

void GameAudioController::Reset() {
  instance = nullptr;
  // Minus one marks never, so the first event passes even at game time 0; with 0 here, one at 0.05
  // would be refused.
  lastVibrationTime = lastCoinCollectedSound = lastBounceSpawnSound = lastBounceHideSound = -1.f;
  lastSpawnPitch = lastHidePitch = 0.f;
  soundsAsked = 0;
}
