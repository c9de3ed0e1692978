#pragma once
// The pieces of a level-play world without a test framework (the tests' fixture and the
// level-loading benchmark share them): plain templates with no visuals for the cars,
// obstacles, pedestrian, environment, exhaust, arrow, root canvas, dimmer and pages; a
// shop catalogue of two skins per kind; and the game scene built as the shipped one is.
#include <memory>
#include <string>
#include <vector>

#include "data/config_manager.h"
#include "data/level_database.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/board/board_layers.h"
#include "game/board/movable_controller.h"
#include "game/board/obstacle_controller.h"
#include "game/board/people_controller.h"
#include "game/board/ui_touch_handler.h"
#include "game/level/camera_controller.h"
#include "game/level/environment_controller.h"
#include "game/level/game_controller.h"
#include "game/boot/game_scene.h"
#include "game/level/game_statics.h"
#include "game/level/level_controller.h"
#include "game/level/level_objects_spawner.h"
#include "game/level/level_pool_handler.h"
#include "game/progress/record_manager.h"
#include "game/store/store_controller.h"
#include "game/ui/ui_base_page.h"
#include "game/ui/ui_manager.h"
#include "kit/ads/ads_manager.h"

namespace leveltest {


// Product ids of the test catalogue: two of each kind, the first one the default.
constexpr int kCarSkin = 0, kCarSkinB = 1, kEnvSkin = 12, kEnvSkinB = 13, kPeopleSkin = 19, kPeopleSkinB = 20,
              kParticleSkin = 28, kParticleSkinB = 29;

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

// Root with the car controller, a box and a kinematic body on the car layer; child 0 "body"
// holds child 0 "mesh", the renderer that takes the palette colour.
inline void BuildCar(engine::GameObject& root, const char* name) {
  root.name = name;
  root.layer = BoardLayers::kCar;
  root.AddComponent<engine::BoxCollider>();
  root.AddComponent<engine::Rigidbody>()->isKinematic = true;
  engine::GameObject* body = engine::GameObject::Create("body", root.transform());
  engine::GameObject* mesh = engine::GameObject::Create("mesh", body->transform());
  mesh->AddComponent<engine::MeshRenderer>();
  root.AddComponent<MovableController>();
}

// The environment controller with its pieces as children; the roads carry trigger boxes
// and their end points as children, as the shipped template does.
inline void BuildEnvironment(engine::GameObject& root) {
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

// The body colours and the pattern material (cached assets: again after every unload).
inline void RegisterMaterials() {
  for (const char* name : {"LevelTest/Red", "LevelTest/Blue", "LevelTest/Green", "LevelTest/Gray", "LevelTest/Pattern"})
    engine::Resources::RegisterAsset(name, std::make_unique<engine::Material>());
}

// Cars of both skins under "LevelTest/Car_1xN" and "LevelTest/CarB_1xN", the rest under
// "LevelTest/...", and the root canvas, the dimmer and the configuration's pages (instant:
// no animator; the main page records its closing).
inline void RegisterTemplates() {
  using engine::GameObject;
  using engine::Resources;
  Resources::RegisterTemplate("LevelTest/Car_1x2", [](GameObject& g) { BuildCar(g, "Car"); });
  Resources::RegisterTemplate("LevelTest/Car_1x3", [](GameObject& g) { BuildCar(g, "Van"); });
  Resources::RegisterTemplate("LevelTest/Car_1x4", [](GameObject& g) { BuildCar(g, "Truck"); });
  Resources::RegisterTemplate("LevelTest/CarB_1x2", [](GameObject& g) { BuildCar(g, "CarB"); });
  Resources::RegisterTemplate("LevelTest/CarB_1x3", [](GameObject& g) { BuildCar(g, "VanB"); });
  Resources::RegisterTemplate("LevelTest/CarB_1x4", [](GameObject& g) { BuildCar(g, "TruckB"); });
  auto obstacle = [](const char* name) {
    return [name](GameObject& g) {
      g.name = name;
      g.layer = BoardLayers::kObstacle;
      g.AddComponent<engine::BoxCollider>();
      g.AddComponent<ObstacleController>();
    };
  };
  Resources::RegisterTemplate("LevelTest/Obstacle", obstacle("Obstacle"));
  Resources::RegisterTemplate("LevelTest/ObstacleB", obstacle("ObstacleB"));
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
  const UIConfig* ui = ConfigManager::UIConfig();
  if (!ui) return;
  struct PageEntry {
    std::string path;
    bool popUp;
  };
  for (const PageEntry& p : {PageEntry{ui->main, false}, PageEntry{ui->settle, true}, PageEntry{ui->settings, true},
                            PageEntry{ui->defeat, true}, PageEntry{ui->flyCoin, false}, PageEntry{ui->present, true},
                            PageEntry{ui->signIn, true}, PageEntry{ui->emoji, false}}) {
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

// Car skins name the test car templates; the environment skins differ in their obstacles.
inline std::unique_ptr<StoreDatabase> BuildCatalogue() {
  auto catalogue = std::make_unique<StoreDatabase>();
  auto add = [&](std::unique_ptr<StoreProduct> p, int id, bool isDefault) {
    p->id = id;
    p->isDefault = isDefault;
    catalogue->products.push_back(std::move(p));
  };
  for (auto [id, stem] : {std::pair{kCarSkin, "LevelTest/Car"}, std::pair{kCarSkinB, "LevelTest/CarB"}}) {
    auto p = std::make_unique<CarSkinProduct>();
    for (const char* size : {"_1x2", "_1x3", "_1x4"}) p->movableTemplates.push_back(std::string(stem) + size);
    add(std::move(p), id, id == kCarSkin);
  }
  for (auto [id, obstacle] : {std::pair{kEnvSkin, "LevelTest/Obstacle"}, std::pair{kEnvSkinB, "LevelTest/ObstacleB"}}) {
    auto p = std::make_unique<EnvironmentSkinProduct>();
    p->skinTemplate = "LevelTest/Environment";
    p->obstacleModels.assign(9, obstacle);
    add(std::move(p), id, id == kEnvSkin);
  }
  for (int id : {kPeopleSkin, kPeopleSkinB}) {
    auto p = std::make_unique<PeopleSkinProduct>();
    p->skinTemplate = "LevelTest/People";
    add(std::move(p), id, id == kPeopleSkin);
  }
  for (auto [id, path] : {std::pair{kParticleSkin, "LevelTest/Particle"}, std::pair{kParticleSkinB, "LevelTest/ParticleB"}}) {
    auto p = std::make_unique<CarParticleProduct>();
    p->carParticleTemplate = path;
    add(std::move(p), id, id == kParticleSkin);
  }
  return catalogue;
}

// Every static of the level play core back to its start-up value.
inline void ResetLevelStatics() {
  ResetGameStatics();
  RecordingPage::closes.clear();
}

// The scene as the shipped one builds it, with the test database, catalogue and arrow and
// a tall view; the game starts in the next frame.
inline GameSceneObjects BuildGameScene(const LevelDatabase* database, StoreDatabase* catalogue) {
  GameSceneDefinition definition;
  definition.database = database;
  definition.catalogue = catalogue;
  definition.arrowTemplate = "LevelTest/Arrow";
  definition.tutorials.clear();  // the shipped tutorial belongs to the shipped levels
  definition.cameraAspect = 9.f / 16.f;
  return ::BuildGameScene(definition);
}

}  // namespace leveltest
