#pragma once
// A clean kit with the audio manager up (its sources on a fresh audio object), both tween
// facilities, and short generated clips.
#include <memory>

#include "audio/audio_test_util.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/tween/tween_init_module.h"
#include "kit/audio/audio_manager.h"
#include "kit/tween/tween_manager.h"
#include "kit_core/kit_fixture.h"

class SoundTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    engine::GameObject* initialiser = engine::GameObject::Create("Initialiser");
    TweenInitModule{}.CreateComponent(initialiser);
    TweenManager::Init(300, 30, 0, false);
    AudioManager::Init();
    shortClip = Tone(440, 0.25f);
    musicClip = Tone(220, 2.f);
  }
  // Runs frames of the fixed 60 fps clock.
  static void Run(double seconds) {
    const double end = engine::Time::time + seconds;
    while (engine::Time::time < end - 1e-6) engine::Engine::Frame();
  }
  static int PlayingSources() {
    int n = 0;
    for (const auto& s : AudioManager::AudioSources())
      if (s && s->isPlaying()) ++n;
    return n;
  }

  std::unique_ptr<engine::AudioClip> shortClip, musicClip;
};
