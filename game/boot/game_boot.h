#pragma once
// The one start-up of the game, for the program, the test fixtures and the benchmarks:
// the engine systems the game needs (physics with the board's layers, the UI, the page
// animators' behaviours), the start-up object with the template's modules (settings store,
// tween facility), the desktop SDK emulator, the object templates and the scenes; then the
// first scene. The program starts in the splash, which brings the kit up
// (LumakitManager::Init) and lets the game scene in; fixtures and benchmarks may start the
// game scene at once, with the kit's tweens only, or build their own scene.
#include <string>

struct GameBootDefinition {
  enum class Start {
    Splash,     // the splash scene: the kit comes up there, then the game scene
    GameScene,  // the game scene at once, without the kit's services (only its tweens)
    Nothing,    // everything but a scene: the caller builds its own
  };
  Start start = Start::Splash;
  // The shipped object templates; a caller with templates of its own registers them itself.
  bool shippedTemplates = true;
  // The desktop SDK emulator, recording into the data folder.
  bool sdkEmulator = true;
  // The tween facilities' own log lines.
  bool systemLogs = true;
};

void BootGame(const GameBootDefinition& definition = {});
