/*
 * Builds the Game scene in code: Register gives SceneManager a builder, and Build creates the
 * camera, the shop, the board's controllers and finally the game flow. The order counts, because
 * GameController relies on the shop and the controllers made before it.
 */
#include "game/level/game_scene.h"

#include "data/game_configurations.h"
#include "data/kinds.h"
#include "data/level_database.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/level/camera_controller.h"
#include "game/level/game_controller.h"
#include "game/level/level_controller.h"
#include "game/level/level_objects_spawner.h"
#include "game/ui/store/store_controller.h"

using namespace engine;

namespace {
constexpr const char* kArrowTemplate = "Tutorial/Arrow";
// The authored pose of the main camera: pitched down over the lot.
constexpr float kCameraPitch = 60.f;
constexpr float kCameraFov = 60.f;
}  // namespace

void GameScene::Register() { SceneManager::RegisterScene(kName, [](Scene& s) { Build(s); }); }

void GameScene::Build(Scene&) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  auto* camera = cam->AddComponent<Camera>();
  camera->fieldOfView = kCameraFov;
  camera->backgroundColor = {0.55f, 0.78f, 0.93f, 1.f};
  cam->transform()->SetEulerAngles({kCameraPitch, 0, 0});
  cam->AddComponent<CameraController>();

  // The shop's catalogue comes first: the game flow asks it for the selected skins.
  GameObject::Create("StoreController")->AddComponent<StoreController>();
  // The skin is looked up on each call, not captured here, so a later skin change takes effect
  // without setting this again. With no car skin selected the lookup gives null.
  MovableObject::templateLookup = [](int index) -> const Prefab* {
    const CarSkinProduct* skin = GameController::CharacterSkinProduct();
    return skin ? skin->GetMovableObject(index) : nullptr;
  };

  GameObject::Create("LevelObjectsSpawner")->AddComponent<LevelObjectsSpawner>();
  GameObject::Create("LevelController")->AddComponent<LevelController>();

  GameObject* flow = GameObject::Create("GameController");
  flow->SetActive(false);  // references first, then Awake
  auto* gc = flow->AddComponent<GameController>();
  gc->levelDatabase = LevelDatabase::Load();
  gc->gameConfigurations = Resources::Load<GameConfigurations>("GameConfigurations");
  gc->arrowTemplate = Resources::LoadPrefab(kArrowTemplate);
  gc->particleDuration = 1.f;
  // The scene still starts: PlayableLevel then returns no level, and ClampLevelCounters leaves the
  // stored progress as it is.
  if (!gc->levelDatabase) Debug::LogError("Game: the level database could not be loaded; the board stays empty");
  flow->SetActive(true);
}
