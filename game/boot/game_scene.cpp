#include "game/boot/game_scene.h"

#include "data/game_configurations.h"
#include "data/kinds.h"
#include "data/level_database.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/ui/scenes/ui_controller.h"
#include "game/level/camera_controller.h"
#include "game/level/game_controller.h"
#include "game/level/level_controller.h"
#include "game/level/level_objects_spawner.h"
#include "game/level/tutorial_controller.h"
#include "game/audio/game_audio_controller.h"
#include "game/store/model_renderer.h"
#include "game/store/store_controller.h"
#include "kit/core/build_config.h"

using namespace engine;

namespace {
// The authored pose of the main camera: pitched down over the lot.
constexpr float kCameraPitch = 60.f;
constexpr float kCameraFov = 60.f;
}  // namespace

void GameScene::Register() { SceneManager::RegisterScene(kName, [](Scene&) { BuildGameScene(); }); }

GameSceneObjects BuildGameScene(const GameSceneDefinition& definition) {
  GameSceneObjects built;
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  built.camera = cam->AddComponent<Camera>();
  built.camera->fieldOfView = kCameraFov;
  built.camera->aspectOverride = definition.cameraAspect;
  built.camera->backgroundColor = {0.55f, 0.78f, 0.93f, 1.f};
  cam->transform()->SetEulerAngles({kCameraPitch, 0, 0});
  built.cameraController = cam->AddComponent<CameraController>();

  // The shop's catalogue comes first: the game flow asks it for the selected skins.
  GameObject* shop = GameObject::Create("StoreController");
  shop->SetActive(false);  // references first, then Awake
  shop->AddComponent<StoreController>()->database = definition.catalogue;
  shop->SetActive(true);
  MovableObject::templateLookup = [](int index) -> const Prefab* {
    const CarSkinProduct* skin = GameController::CharacterSkinProduct();
    return skin ? skin->GetMovableObject(index) : nullptr;
  };

  GameObject::Create("GameAudioController")->AddComponent<GameAudioController>();
  GameObject::Create("LevelObjectsSpawner")->AddComponent<LevelObjectsSpawner>();
  GameObject::Create("LevelController")->AddComponent<LevelController>();

  GameObject* flow = GameObject::Create("GameController");
  flow->SetActive(false);  // references first, then Awake
  GameController* gc = built.game = flow->AddComponent<GameController>();
  gc->levelDatabase = definition.database ? definition.database : LevelDatabase::Load();
  if (!definition.configurations.empty())
    gc->gameConfigurations = Resources::Load<GameConfigurations>(definition.configurations);
  gc->arrowTemplate = Resources::LoadPrefab(definition.arrowTemplate);
  gc->particleDuration = 1.f;
  if (!gc->levelDatabase) Debug::LogError("Game: the level database could not be loaded; the board stays empty");
  // Before the flow wakes: its first level asks the tutorial.
  TutorialController::Create(gc->levelDatabase, definition.tutorials);
  flow->SetActive(true);
  // The screen controller fades the scene in and carries the template's overlay.
  if (definition.screenOverlay) UIController::Create();
  // The skin previews' renderer (P) is a development aid: only in a run with the switches
  // (whether the build allows them is asked when P is pressed).
  if (BuildConfig::developmentSwitches) ModelRenderer::Create();
  return built;
}
