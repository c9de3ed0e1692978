#pragma once
// The game scene ("Game") and its one builder. BuildGameScene makes the main camera with its
// controller, the shop (StoreController with its catalogue), the spawner, the level
// controller and the game flow (GameController) with its authored references; the game
// starts in the next frame. The root canvas and the pages come from their templates when
// first opened. Object templates are not registered here: the boot (or a test fixture)
// registers them before the scene is built.
//
// The shipped scene is BuildGameScene({}); tests and benchmarks pass their own database,
// catalogue, templates or camera shape through the definition.
#include <string>

namespace engine {
class Camera;
class Scene;
}  // namespace engine
class CameraController;
class GameController;
class LevelDatabase;
class StoreDatabase;

// What the scene is built from. Every default is the shipped game's.
struct GameSceneDefinition {
  // nullptr: the "LevelDatabase" asset.
  const LevelDatabase* database = nullptr;
  // nullptr: the shop loads its catalogue asset (StoreController::DATABASE_PATH).
  StoreDatabase* catalogue = nullptr;
  // The tutorial arrow's template and the game tuning asset; an empty tuning path runs
  // without one (every tuned value at its default).
  std::string arrowTemplate = "Tutorial/Arrow";
  std::string configurations = "GameConfigurations";
  // The guided levels' asset; empty: no level is guided.
  std::string tutorials = "TutorialDatabase";
  // 0: the view takes the screen's shape; otherwise a fixed width / height.
  float cameraAspect = 0.f;
  // The screen controller (fade-in from black) with the template's overlay.
  bool screenOverlay = true;
};

// The objects a caller may want to reach after the build.
struct GameSceneObjects {
  GameController* game = nullptr;
  engine::Camera* camera = nullptr;
  CameraController* cameraController = nullptr;
};

GameSceneObjects BuildGameScene(const GameSceneDefinition& definition = {});

class GameScene {
 public:
  static constexpr const char* kName = "Game";
  // Registers the shipped scene under "Game", so SceneManager::LoadScene("Game") builds it.
  static void Register();
};
