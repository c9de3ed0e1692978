#include "game/templates/game_templates.h"

#include <string>

#include "data/kinds.h"
#include "data/level_database.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/templates/car_template.h"
#include "game/templates/effect_templates.h"
#include "game/templates/environment_template.h"
#include "game/templates/obstacle_templates.h"
#include "game/templates/people_template.h"
#include "game/templates/ui_templates.h"

using namespace engine;

namespace {
// Footprints of the obstacle kinds when the database cannot be read (the shipped ones).
constexpr int kObstacleSize[templates::kObstacleKinds][2] = {{1, 1}, {1, 1}, {1, 2}, {2, 2}, {1, 1},
                                                             {1, 3}, {2, 1}, {2, 3}, {3, 3}};

void ObstacleFootprint(int kind, int& width, int& length) {
  width = kObstacleSize[kind][0];
  length = kObstacleSize[kind][1];
  const LevelDatabase* db = LevelDatabase::Load();
  if (!db || kind >= static_cast<int>(db->obstacles.size())) return;
  const auto& o = db->obstacles[static_cast<size_t>(kind)];
  if (!o) return;
  width = o->Size().x;
  length = o->Size().y;
}

struct PageEntry {
  const char* path;
  const char* title;
  bool popUp;
};
constexpr PageEntry kPages[] = {
    {"UI/Pages/MainPage", "Unpark", false},        {"UI/Pages/SettlePage", "Level complete", true},
    {"UI/Pages/SettingsPage", "Settings", false},  {"UI/Pages/DefeatPage", "Defeat", true},
    {"UI/Pages/FlyCoinPage", "", false},           {"UI/Pages/PresentPage", "Present", false},
    {"UI/Pages/SignInPage", "Daily sign-in", false}, {"UI/Pages/EmojiPage", "", false},
};
}  // namespace

void RegisterGameTemplates() {
  for (int length = 2; length <= 4; ++length)
    Resources::RegisterTemplate(Str("Cars/Default/Car_1x", length),
                                [length](GameObject& root) { templates::BuildCar(root, length); });

  Resources::RegisterTemplate("Environments/Default", [](GameObject& root) { templates::BuildEnvironment(root); });

  for (int kind = 0; kind < templates::kObstacleKinds; ++kind) {
    Resources::RegisterTemplate(Str("Obstacles/Default/Obstacle_", kind), [kind](GameObject& root) {
      int width = 1, length = 1;
      ObstacleFootprint(kind, width, length);
      templates::BuildObstacle(root, kind, width, length);
    });
  }

  Resources::RegisterTemplate("People/Default", [](GameObject& root) { templates::BuildPedestrian(root); });
  Resources::RegisterTemplate("Particles/Exhaust", [](GameObject& root) { templates::BuildExhaust(root); });
  Resources::RegisterTemplate("Tutorial/Arrow", [](GameObject& root) { templates::BuildTutorialArrow(root); });

  Resources::RegisterTemplate("UI/RootCanvas", [](GameObject& root) { templates::BuildRootCanvas(root); });
  Resources::RegisterTemplate("UI/PopUpBg", [](GameObject& root) { templates::BuildPopUpBg(root); });
  for (const PageEntry& page : kPages) {
    std::string title = page.title;
    const bool popUp = page.popUp;
    Resources::RegisterTemplate(page.path,
                                [title, popUp](GameObject& root) { templates::BuildPlaceholderPage(root, title, popUp); });
  }
}
