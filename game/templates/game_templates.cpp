/*
 * Puts the game's template builders into Resources under path-like names, so the rest of the game
 * can ask for a car, theme, obstacle, trail or screen by name. RegisterGameTemplates reads the
 * style, theme and trail names from the tuning files once, and a name added to a file later gets
 * no template until it runs again. Each builder keeps its own copy of the names it needs and fills
 * the root object it is handed. A theme's swaps and an obstacle's footprint are looked up inside
 * the builder, on each build.
 */
#include "game/templates/game_templates.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/kinds.h"
#include "data/level_database.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/render/game_shaders.h"
#include "game/templates/car_template.h"
#include "game/templates/effect_templates.h"
#include "game/templates/environment_template.h"
#include "game/templates/obstacle_templates.h"
#include "game/templates/people_template.h"
#include "game/templates/template_parts.h"
#include "game/templates/ui_templates.h"

using namespace engine;

namespace {
// Footprints of the obstacle kinds when the database cannot be read (the shipped ones).
constexpr int kObstacleSize[templates::kObstacleKinds][2] = {{1, 1}, {1, 1}, {1, 2}, {2, 2}, {1, 1},
                                                             {1, 3}, {2, 1}, {2, 3}, {3, 3}};

// The built-in size is written first, so both early returns leave a usable footprint: kind 7
// without a database stays 2 wide and 3 long. The table is indexed before any check, so `kind`
// must be from 0 to kObstacleKinds - 1.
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

// The names under `key` of a tuning file (its body styles, themes or trails).
std::vector<std::string> NamesIn(const std::string& file, const std::string& key) {
  // Stays empty when the file is missing or the block is not an object, which leaves the caller
  // with just the names it adds itself.
  std::vector<std::string> names;
  const auto j = Resources::LoadJson(file);
  if (!j || !j->is_object()) return names;
  // An empty key takes the file's top level as the block. The pointer looks into `j`, so `j` has
  // to outlive the loop.
  const nlohmann::json* block = key.empty() ? &*j : (j->contains(key) ? &(*j)[key] : nullptr);
  if (block && block->is_object())
    for (const auto& [name, value] : block->items()) names.push_back(name);
  return names;
}

// A theme from Templates/Themes.json: its material swaps and tree shape (none for the
// default town).
struct Theme {
  // Keyed by the material path a builder asks for; the value is the path used in its place.
  std::map<std::string, std::string> swaps;
  std::string treeShape;
};
Theme ThemeNamed(const std::string& name) {
  Theme theme;
  const auto j = Resources::LoadJson("Templates/Themes");
  // An unknown name gives an empty theme, so "Default" needs no entry in the file.
  if (!j || !j->is_object() || !j->contains(name) || !(*j)[name].is_object()) return theme;
  const nlohmann::json& t = (*j)[name];
  theme.treeShape = t.value("treeShape", std::string());
  if (t.contains("materials") && t["materials"].is_object())
    for (const auto& [from, to] : t["materials"].items())
      if (to.is_string()) theme.swaps[from] = to.get<std::string>();
  return theme;
}

// One environment theme: the lot's surroundings and the nine obstacle models.
void RegisterTheme(const std::string& theme) {
  Resources::RegisterTemplate("Environments/" + theme, [theme](GameObject& root) {
    Theme t = ThemeNamed(theme);
    // A named local, so the theme lasts until the build below has returned. `t` is moved from here
    // and must not be read afterwards.
    templates::MaterialTheme scope(std::move(t.swaps), std::move(t.treeShape));
    templates::BuildEnvironment(root);
  });
  // The theme's picture in the shop, as the preview renderer shows it.
  Resources::RegisterTemplate("Environments/" + theme + "/Still", [theme](GameObject& root) {
    Theme t = ThemeNamed(theme);
    templates::MaterialTheme scope(std::move(t.swaps), std::move(t.treeShape));
    templates::BuildEnvironmentStill(root);
  });
  for (int kind = 0; kind < templates::kObstacleKinds; ++kind) {
    Resources::RegisterTemplate(Str("Obstacles/", theme, "/Obstacle_", kind), [theme, kind](GameObject& root) {
      int width = 1, length = 1;
      ObstacleFootprint(kind, width, length);
      Theme t = ThemeNamed(theme);
      templates::MaterialTheme scope(std::move(t.swaps), std::move(t.treeShape));
      templates::BuildObstacle(root, kind, width, length);
    });
  }
}
}  // namespace

void RegisterGameTemplates() {
  // The templates' materials name the game's shader kinds.
  GameShaders::Register();
  // Car skins: the plain body and each body style, one template per car length.
  std::vector<std::string> styles = NamesIn("Templates/Cars", "styles");
  // Added by hand so that the plain car exists even when the file lists no styles.
  styles.insert(styles.begin(), "Default");
  for (const std::string& style : styles)
    for (int length = 2; length <= 4; ++length)
      Resources::RegisterTemplate(Str("Cars/", style, "/Car_1x", length), [style, length](GameObject& root) {
        // BuildCar knows the plain body by an empty style, so "Default" is translated here and
        // other names pass through unchanged.
        templates::BuildCar(root, length, style == "Default" ? "" : style);
      });

  // The empty key is needed because theme names are the top-level keys of this file.
  std::vector<std::string> themes = NamesIn("Templates/Themes", "");
  themes.insert(themes.begin(), "Default");
  for (const std::string& theme : themes) RegisterTheme(theme);

  Resources::RegisterTemplate("People/Default", [](GameObject& root) { templates::BuildPedestrian(root); });
  Resources::RegisterTemplate("Particles/Exhaust", [](GameObject& root) { templates::BuildExhaust(root); });
  for (const std::string& trail : NamesIn("Templates/Effects", "trails"))
    Resources::RegisterTemplate("Particles/" + trail,
                                [trail](GameObject& root) { templates::BuildExhaust(root, "trails." + trail); });
  Resources::RegisterTemplate("Tutorial/Arrow", [](GameObject& root) { templates::BuildTutorialArrow(root); });

  Resources::RegisterTemplate("UI/RootCanvas", [](GameObject& root) { templates::BuildRootCanvas(root); });
  Resources::RegisterTemplate("UI/PopUpBg", [](GameObject& root) { templates::BuildPopUpBg(root); });
}
