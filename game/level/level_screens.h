#pragma once
// The screens the level flow opens and closes (the main page, the level-complete page, the
// coin and emoji pages), the coin burst of a win and the overlay's replay and skip buttons, reached through calls the page
// framework installs (game/ui/ui_manager.cpp), so the flow includes nothing of the pages.
// Until they are installed (a program without pages) the calls do nothing.
namespace engine {
class Prefab;
}

class LevelScreens {
 public:
  struct Calls {
    void (*open)(const engine::Prefab* page) = nullptr;
    void (*close)(const engine::Prefab* page) = nullptr;
    void (*coinBurst)() = nullptr;
    void (*replayButtonVisibility)(bool isShown) = nullptr;
    void (*skipButtonVisibility)(bool isShown) = nullptr;
    bool (*boardCovered)() = nullptr;
  };
  // Returns true, so the pages can install their calls at static initialisation.
  static bool Install(const Calls& calls);

  static void Open(const engine::Prefab* page);
  static void Close(const engine::Prefab* page);
  // The confetti and coin glow of a won level.
  static void CoinBurst();
  // The game overlay's replay and skip buttons slide in or out (the tutorial hides both).
  static void SetReplayButtonVisibility(bool isShown);
  static void SetSkipButtonVisibility(bool isShown);
  // Whether a pop-up or a full-screen page (the shop, the level-complete page, ...) is open
  // over the board, so what points at the board keeps out of its way.
  static bool BoardCovered();
};
