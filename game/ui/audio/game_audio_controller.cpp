/*
 * Records sound requests as state: each Play method adds one to the shared soundsAsked, so the
 * count tells how many were asked for, not which.
 */
#include "game/ui/audio/game_audio_controller.h"

#include "engine/core/application.h"

void GameAudioController::PlayButtonAudio() { ++soundsAsked; }
// Spawn and hide pitches are kept apart, and each call overwrites the previous one of its kind;
// the pitch is stored as given, without clamping.
void GameAudioController::PlayBounceSpawn(float pitch) {
  lastSpawnPitch = pitch;
  ++soundsAsked;
}
void GameAudioController::PlayBounceHide(float pitch) {
  lastHidePitch = pitch;
  ++soundsAsked;
}
void GameAudioController::PlayFinishAudio() { ++soundsAsked; }
void GameAudioController::PlayObstacleHitAudio() { ++soundsAsked; }
void GameAudioController::PlayDrivingAwayAudio() { ++soundsAsked; }
void GameAudioController::PlayHornShortAudio() { ++soundsAsked; }
void GameAudioController::PlayBlood() { ++soundsAsked; }
void GameAudioController::VibrateShort() {}
void GameAudioController::VibrateLevelFinish() {}
// True on Android alone; any other platform value answers false.
bool GameAudioController::IsOnMobile() {
  return engine::Application::platform == engine::RuntimePlatform::Android;
}
