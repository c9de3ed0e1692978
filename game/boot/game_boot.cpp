#include "game/boot/game_boot.h"

#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui_system.h"
#include "game/board/board_layers.h"
#include "game/level/game_scene.h"
#include "game/progress/prefs_settings.h"
#include "game/templates/game_templates.h"
#include "game/tween/tween_init_module.h"
#include "game/ui/scenes/splash_canvas.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_page_anim_event_trigger.h"
#include "kit/core/lumakit_manager.h"
#include "kit/native/sdk_emulator.h"

void BootGame(const GameBootDefinition& definition) {
  using namespace engine;
  Physics::Install();
  UiSystem::Install();
  BoardLayers::SetUp();
  StateMachineBehaviour::Register<UIPageAnimEventTrigger>("UIPageAnimEventTrigger");
  // The start-up object survives scene loads and hosts the template's modules.
  GameObject* initialiser = GameObject::Create("Initialiser");
  GameObject::DontDestroyOnLoad(initialiser);
  PrefsSettings::prefsSettings();
  TweenInitModule{}.CreateComponent(initialiser);
  // The desktop stands in for the phone's SDK.
  if (definition.sdkEmulator) SdkEmulator::Install(Application::persistentDataPath());
  // The pages step builds the root canvas from its template: templates come first.
  if (definition.shippedTemplates) RegisterGameTemplates();
  LumakitManager::hooks.pages = [] { UIManager::Init(); };
  LumakitManager::systemLogs = definition.systemLogs;
  GameScene::Register();
  SplashCanvas::RegisterScene();
  switch (definition.start) {
    case GameBootDefinition::Start::Splash:
      // The splash brings the kit up and loads the game scene behind itself.
      SceneManager::LoadScene(SplashCanvas::kSceneName);
      break;
    case GameBootDefinition::Start::GameScene:
      LumakitManager::InitTweens();
      SceneManager::LoadScene(GameScene::kName);
      break;
    case GameBootDefinition::Start::Nothing:
      LumakitManager::InitTweens();
      break;
  }
}
