#pragma once
// A level-play world per test: a fresh engine with physics, the UI and both tween
// facilities, stored settings and the data folder in a temporary folder, a level database
// and a shop catalogue built in code, and plain test templates (no visuals) for the cars,
// obstacles, pedestrian, environment, exhaust, arrow, root canvas, dimmer and pages.
//
// Tests add their levels with AddLevel, then StartGame builds the game scene the way the
// shipped scene does and runs its first frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/engine_fixture.h"
#include "data/config_manager.h"
#include "data/level_database.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/board/movable_controller.h"
#include "game/board/obstacle_controller.h"
#include "game/board/people_controller.h"
#include "game/board/ui_touch_handler.h"
#include "game/level/camera_controller.h"
#include "game/level/environment_controller.h"
#include "game/level/game_controller.h"
#include "game/level/level_controller.h"
#include "game/level/level_objects_spawner.h"
#include "game/level/level_pool_handler.h"
#include "game/level/prefs_settings.h"
#include "game/level/record_manager.h"
#include "game/pool/pool.h"
#include "game/tween/tween.h"
#include "game/ui/store/store_controller.h"
#include "game/ui/ui_base_page.h"
#include "game/ui/ui_manager.h"
#include "kit/ads/ads_manager.h"
#include "kit/core/game_settings_prefs.h"
#include "kit/core/messenger_internal.h"
#include "kit/tween/tween_manager.h"

namespace leveltest {

// Car kinds of the test database: 1 x 2, 1 x 3, 1 x 4.
enum CarKind { kShort = 0, kVan = 1, kTruck = 2 };
constexpr int kPedestrian = LevelDatabase::kPedestrianKind;
constexpr int kCarLayer = 8;

// Product ids of the test catalogue: two of each kind, the first one the default.
constexpr int kCarSkin = 0, kCarSkinB = 1, kEnvSkin = 12, kEnvSkinB = 13, kPeopleSkin = 19, kPeopleSkinB = 20,
              kParticleSkin = 28, kParticleSkinB = 29;

struct CarSpec {
  int kind;
  int x, y;
  int angle = 0;
};
struct ObstacleSpec {
  int kind;
  int x, y;
};

// A page that notes whether board touch was still on when it was told to close.
class RecordingPage : public UIBasePage {
 public:
  void OnClose() override {
    closes.push_back(UITouchHandler::Enabled);
    UIBasePage::OnClose();
  }
  static inline std::vector<bool> closes;
};

inline void AddRectTransform(engine::GameObject& go) {
  if (!dynamic_cast<engine::RectTransform*>(go.transform())) go.AddComponent<engine::RectTransform>();
}

class LevelTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetStatics();
    engine::Time::timeScale = 1.f;
    engine::Random::InitState(1234);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("unpark-level-") + std::to_string(::getpid()) + "-" + info->test_suite_name() +
                       "-" + info->name();
    for (char& c : name) c = c == '/' ? '_' : c;
    dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    savedDataPath_ = engine::Application::persistentDataPath();
    engine::Application::SetPersistentDataPath(dir.string());
    engine::PlayerPrefs::Open((dir / "prefs.json").string());
    engine::Resources::UnloadAll();
    GameSettingsPrefs::ClearCaches();
    MessengerInternal::eventTable.clear();
    MessengerInternal::DEFAULT_MODE = DONT_REQUIRE_LISTENER;
    listener_ = engine::Debug::AddListener([this](engine::LogType type, const std::string& line) {
      if (type == engine::LogType::Error) errors.push_back(line);
      logs.push_back(line);
    });

    engine::Physics::Install();
    engine::Physics::Reset();
    engine::UiSystem::Install();
    engine::GameObject* initialiser = engine::GameObject::Create("Initialiser");
    TweenInitModule{}.CreateComponent(initialiser);
    TweenManager::Init(300, 30, 0, false);

    RegisterMaterials();
    RegisterTemplates();
    BuildDatabase();
    BuildCatalogue();
  }

  void TearDown() override {
    StoreController::Shutdown();
    PoolManager::DestroyAll();
    engine::Engine::Reset();
    ResetStatics();
    MovableObject::templateLookup = nullptr;
    engine::Debug::RemoveListener(listener_);
    engine::PlayerPrefs::Close();
    engine::Resources::UnloadAll();
    GameSettingsPrefs::ClearCaches();
    MessengerInternal::eventTable.clear();
    if (!savedDataPath_.empty()) engine::Application::SetPersistentDataPath(savedDataPath_);
    std::filesystem::remove_all(dir);
    engine::Time::timeScale = 1.f;
    EngineTest::TearDown();
  }

  static void ResetStatics() {
    GameController::Reset();
    LevelController::Reset();
    LevelObjectsSpawner::Reset();
    LevelPoolHandler::Reset();
    UIManager::Reset();
    ConfigManager::Reset();
    RecordManager::Data = RecordData{};
    RecordManager::Initted = false;
    UITouchHandler::Enabled = false;
    UITouchHandler::CanReplay = false;
    AdsManager::IsRewardVideoPlayed = false;
    AdsManager::interstitialRequests = 0;
    AdsManager::lastInterstitialKey.clear();
    EnvironmentController::EndPos = {};
    CameraController::instance = nullptr;
    CameraController::MainCamera = nullptr;
    RecordingPage::closes.clear();
  }

  // ---- the level database ----

  Level* AddLevel(int w, int h, const std::vector<CarSpec>& cars, const std::vector<ObstacleSpec>& obstacles = {},
                  const std::vector<Vector2Int>& wayPoints = {}) {
    auto level = std::make_unique<Level>();
    level->size = {w, h};
    for (const CarSpec& c : cars)
      level->movableObjects.push_back({database->movableObjects[static_cast<size_t>(c.kind)].get(), {c.x, c.y}, c.angle});
    for (const ObstacleSpec& o : obstacles)
      level->obstacles.push_back({database->obstacles[static_cast<size_t>(o.kind)].get(), {o.x, o.y}, 0});
    level->wayPoints = wayPoints;
    level->name = "Level_" + std::to_string(database->levels.size() + 1);
    database->levels.push_back(std::move(level));
    return database->levels.back().get();
  }
  // `n` short cars heading up the board, column by column.
  Level* AddLevelWithCars(int w, int h, int n) {
    std::vector<CarSpec> cars;
    for (int i = 0; i < n; ++i) cars.push_back({kShort, i % w, 2 * (i / w)});
    return AddLevel(w, h, cars);
  }

  // ---- the game scene ----

  // Builds the scene as the shipped one does (camera, shop, controllers, game flow with its
  // references) and runs the first frame, in which the game starts behind the logo.
  void StartGame() {
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 60.f;
    camera->aspectOverride = 9.f / 16.f;
    cam->transform()->SetEulerAngles({60, 0, 0});
    cameraController = cam->AddComponent<CameraController>();

    StoreController::Initialise(catalogue.get());
    MovableObject::templateLookup = [](int index) -> const engine::Prefab* {
      const CarSkinProduct* skin = GameController::CharacterSkinProduct();
      return skin ? skin->GetMovableObject(index) : nullptr;
    };
    engine::GameObject::Create("LevelObjectsSpawner")->AddComponent<LevelObjectsSpawner>();
    engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
    engine::GameObject* flow = engine::GameObject::Create("GameController");
    flow->SetActive(false);
    game = flow->AddComponent<GameController>();
    game->levelDatabase = database.get();
    game->arrowTemplate = engine::Resources::LoadPrefab("LevelTest/Arrow");
    game->particleDuration = 1.f;
    flow->SetActive(true);
    engine::Engine::Frame();
  }
  // Lets a bounce-in (or any routine of up to `seconds`) run to its end.
  static void Run(double seconds) { engine::Engine::RunSeconds(seconds); }
  // Up to the moment touch is on: bounce-in done and the level-ready step run.
  static void UntilPlaying() { Run(1.2); }

  const Level* LevelAt(int id) const { return database->GetLevel(id); }
  static std::vector<MovableController*> Cars() { return LevelObjectsSpawner::movables; }
  static const engine::Prefab* Page(const std::string& path) { return engine::Resources::LoadPrefab(path); }
  static const engine::Prefab* MainPage() { return ConfigManager::UIConfig()->Main(); }
  static bool MainOpen() { return UIManager::IsOpened(MainPage()); }

  // ---- fixtures built once per test ----

  std::unique_ptr<LevelDatabase> database;
  std::unique_ptr<StoreDatabase> catalogue;
  GameController* game = nullptr;
  engine::Camera* camera = nullptr;
  CameraController* cameraController = nullptr;
  std::filesystem::path dir;
  std::vector<std::string> errors, logs;

 private:
  static void RegisterMaterials() {
    for (const char* name : {"LevelTest/Red", "LevelTest/Blue", "LevelTest/Green", "LevelTest/Gray", "LevelTest/Pattern"}) {
      auto m = std::make_unique<engine::Material>();
      engine::Resources::RegisterAsset(name, std::move(m));
    }
  }

  static void BuildCar(engine::GameObject& root, const char* name) {
    root.name = name;
    root.layer = kCarLayer;
    root.AddComponent<engine::BoxCollider>();
    root.AddComponent<engine::Rigidbody>()->isKinematic = true;
    engine::GameObject* body = engine::GameObject::Create("body", root.transform());
    engine::GameObject* mesh = engine::GameObject::Create("mesh", body->transform());
    mesh->AddComponent<engine::MeshRenderer>();
    root.AddComponent<MovableController>();
  }

  static void BuildEnvironment(engine::GameObject& root) {
    root.name = "Environment";
    auto* env = root.AddComponent<EnvironmentController>();
    engine::Transform* t = root.transform();
    auto child = [t](const char* n, engine::Transform* parent = nullptr) {
      return engine::GameObject::Create(n, parent ? parent : t)->transform();
    };
    env->topEnvironment = child("TopEnvironment");
    env->rightEnvironment = child("RightEnvironment");
    env->bottomEnvironment = child("BottomEnvironment");
    env->leftEnvironment = child("LeftEnvironment");
    env->leftBorder = child("LeftBorder");
    env->topBorder = child("TopBorder");
    env->rightBorder = child("RightBorder");
    env->bottomBorder = child("BottomBorder");
    auto road = [&](const char* n) {
      engine::Transform* r = child(n);
      r->gameObject()->AddComponent<engine::BoxCollider>()->isTrigger = true;
      return r;
    };
    env->topRoad = road("TopRoad");
    env->rightRoad = road("RightRoad");
    env->bottomRoad = road("BottomRoad");
    env->leftOutRoad = road("LeftOutRoad");
    // Authored end points sit along each road's local line.
    env->leftOutRoadEndPoint = child("EndPoint", env->leftOutRoad);
    env->leftOutRoadEndPoint->SetLocalPosition({-20, 0, 0});
    env->bottomRoadEndPoint = child("EndPoint", env->bottomRoad);
    env->rightRoadEndPoint = child("EndPoint", env->rightRoad);
    env->topRoadEndPoint = child("EndPoint", env->topRoad);
    env->bottomParking = child("BottomParking");
    env->middleParking = child("MiddleParking");
    env->topParking = child("TopParking");
    env->topFreeParking = child("TopFreeParking");
    env->bottomFreeParking = child("BottomFreeParking");
    env->parkingPatternMaterial = engine::Resources::Load<engine::Material>("LevelTest/Pattern");
  }

  static void RegisterTemplates() {
    using engine::GameObject;
    using engine::Resources;
    Resources::RegisterTemplate("LevelTest/Car_1x2", [](GameObject& g) { BuildCar(g, "Car"); });
    Resources::RegisterTemplate("LevelTest/Car_1x3", [](GameObject& g) { BuildCar(g, "Van"); });
    Resources::RegisterTemplate("LevelTest/Car_1x4", [](GameObject& g) { BuildCar(g, "Truck"); });
    Resources::RegisterTemplate("LevelTest/CarB_1x2", [](GameObject& g) { BuildCar(g, "CarB"); });
    Resources::RegisterTemplate("LevelTest/CarB_1x3", [](GameObject& g) { BuildCar(g, "VanB"); });
    Resources::RegisterTemplate("LevelTest/CarB_1x4", [](GameObject& g) { BuildCar(g, "TruckB"); });
    Resources::RegisterTemplate("LevelTest/Obstacle", [](GameObject& g) {
      g.name = "Obstacle";
      g.layer = 9;
      g.AddComponent<engine::BoxCollider>();
      g.AddComponent<ObstacleController>();
    });
    Resources::RegisterTemplate("LevelTest/ObstacleB", [](GameObject& g) {
      g.name = "ObstacleB";
      g.AddComponent<ObstacleController>();
    });
    Resources::RegisterTemplate("LevelTest/People", [](GameObject& g) {
      g.name = "People";
      for (int i = 0; i < 3; ++i) GameObject::Create("Model" + std::to_string(i), g.transform());
      g.AddComponent<PeopleController>();
    });
    Resources::RegisterTemplate("LevelTest/Environment", [](GameObject& g) { BuildEnvironment(g); });
    Resources::RegisterTemplate("LevelTest/Particle", [](GameObject& g) { g.name = "Exhaust"; });
    Resources::RegisterTemplate("LevelTest/ParticleB", [](GameObject& g) { g.name = "ExhaustB"; });
    Resources::RegisterTemplate("LevelTest/Arrow", [](GameObject& g) {
      g.name = "Arrow";
      g.AddComponent<engine::SpriteRenderer>();
    });
    Resources::RegisterTemplate(UIManager::ROOT_CANVAS_TEMPLATE, [](GameObject& g) {
      AddRectTransform(g);
      g.AddComponent<engine::Canvas>();
    });
    Resources::RegisterTemplate(UIManager::POPUP_BG_TEMPLATE, [](GameObject& g) {
      AddRectTransform(g);
      g.AddComponent<engine::CanvasGroup>();
    });
    // The pages the configuration names; instant (no animator) so flows are easy to follow.
    const UIConfig* ui = ConfigManager::UIConfig();
    ASSERT_NE(ui, nullptr);
    struct PageSpec {
      std::string path;
      bool popUp;
    };
    for (const PageSpec& p : {PageSpec{ui->main, false}, PageSpec{ui->settle, true}, PageSpec{ui->settings, true},
                              PageSpec{ui->defeat, true}, PageSpec{ui->flyCoin, false}, PageSpec{ui->present, true},
                              PageSpec{ui->signIn, true}, PageSpec{ui->emoji, false}}) {
      const bool popUp = p.popUp;
      const bool main = p.path == ui->main;
      Resources::RegisterTemplate(p.path, [popUp, main](GameObject& g) {
        AddRectTransform(g);
        g.AddComponent<engine::CanvasGroup>();
        UIBasePage* page = main ? g.AddComponent<RecordingPage>() : g.AddComponent<UIBasePage>();
        page->IsPopUp = popUp;
      });
    }
  }

  void BuildDatabase() {
    database = std::make_unique<LevelDatabase>();
    for (int i = 0; i < 10; ++i) database->obstacles.push_back(std::make_unique<Obstacle>());
    const Vector2Int sizes[3] = {{1, 2}, {1, 3}, {1, 4}};
    for (int i = 0; i < 3; ++i) {
      auto kind = std::make_unique<MovableObject>();
      kind->index = i;
      kind->size = sizes[i];
      database->movableObjects.push_back(std::move(kind));
    }
    database->palette = {"LevelTest/Red", "LevelTest/Blue", "LevelTest/Green"};
    database->grayMaterial = "LevelTest/Gray";
  }

  void BuildCatalogue() {
    catalogue = std::make_unique<StoreDatabase>();
    auto car = [](int id, const char* stem, bool isDefault) {
      auto p = std::make_unique<CarSkinProduct>();
      p->id = id;
      p->isDefault = isDefault;
      for (const char* size : {"_1x2", "_1x3", "_1x4"}) p->movableTemplates.push_back(std::string(stem) + size);
      return p;
    };
    auto env = [](int id, const char* obstacle, bool isDefault) {
      auto p = std::make_unique<EnvironmentSkinProduct>();
      p->id = id;
      p->isDefault = isDefault;
      p->skinTemplate = "LevelTest/Environment";
      p->obstacleModels.assign(9, obstacle);
      return p;
    };
    auto people = [](int id, bool isDefault) {
      auto p = std::make_unique<PeopleSkinProduct>();
      p->id = id;
      p->isDefault = isDefault;
      p->skinTemplate = "LevelTest/People";
      return p;
    };
    auto particle = [](int id, const char* path, bool isDefault) {
      auto p = std::make_unique<CarParticleProduct>();
      p->id = id;
      p->isDefault = isDefault;
      p->carParticleTemplate = path;
      return p;
    };
    catalogue->products.push_back(car(kCarSkin, "LevelTest/Car", true));
    catalogue->products.push_back(car(kCarSkinB, "LevelTest/CarB", false));
    catalogue->products.push_back(env(kEnvSkin, "LevelTest/Obstacle", true));
    catalogue->products.push_back(env(kEnvSkinB, "LevelTest/ObstacleB", false));
    catalogue->products.push_back(people(kPeopleSkin, true));
    catalogue->products.push_back(people(kPeopleSkinB, false));
    catalogue->products.push_back(particle(kParticleSkin, "LevelTest/Particle", true));
    catalogue->products.push_back(particle(kParticleSkinB, "LevelTest/ParticleB", false));
  }

  std::string savedDataPath_;
  int listener_ = 0;
};

}  // namespace leveltest
