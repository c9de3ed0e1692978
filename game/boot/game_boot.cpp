#include "game/boot/game_boot.h"

#include "engine/anim/page_tween.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/application.h"
#include "engine/core/block_pool.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui_system.h"
#include "game/board/board_layers.h"
#include "game/boot/game_scene.h"
#include "game/progress/prefs_settings.h"
#include "game/render/game_shaders.h"
#include "game/templates/game_templates.h"
#include "game/tween/tween_init_module.h"
#include "game/ui/page_registry.h"
#include "game/ui/scenes/splash_canvas.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_page_anim_event_trigger.h"
#include "kit/core/lumakit_manager.h"
#include "kit/native/sdk_emulator.h"

namespace {
constexpr std::size_t kReadyPageTweens = 64;
constexpr std::size_t kPrefilledBlockBytes = 1024;  // routine frames and tween callbacks
}  // namespace

void BootGame(const GameBootDefinition& definition) {
  using namespace engine;
  Physics::Install();
  UiSystem::Install();
  BoardLayers::SetUp();
  GameShaders::Register();
  StateMachineBehaviour::Register<UIPageAnimEventTrigger>("UIPageAnimEventTrigger");
  // The start-up object survives scene loads and hosts the template's modules.
  GameObject* initialiser = GameObject::Create("Initialiser");
  GameObject::DontDestroyOnLoad(initialiser);
  PrefsSettings::ReadStoredSettings();
  TweenInitModule{}.CreateComponent(initialiser);
  // The desktop stands in for the phone's SDK.
  if (definition.sdkEmulator) SdkEmulator::Install(Application::persistentDataPath());
  // The pages step builds the root canvas from its template: templates come first.
  if (definition.shippedTemplates) {
    RegisterGameTemplates();
    RegisterPageTemplates();
  }
  LumakitManager::hooks.pages = [] { UIManager::Init(); };
  LumakitManager::systemLogs = definition.systemLogs;
  GameScene::Register();
  SplashCanvas::RegisterScene();
  // What the busiest frames (the win: pages, effects, their tweens and routines) take is
  // made now, so no frame of play allocates for it.
  PageTween::Reserve(kReadyPageTweens);
  BlockPool::Prefill(kPrefilledBlockBytes);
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
