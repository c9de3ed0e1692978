/*
 * Reads guided-level entries from JSON and ties them to levels in two stages. FromJson keeps the
 * level's path and the steps, because a car index can be checked against its level only once
 * Resolve has the level database. Until Resolve has run, each entry's level is null and
 * GetTutorial finds nothing.
 */
#include "data/tutorial_database.h"

#include <limits>

#include "data/asset_reader.h"
#include "data/level_database.h"
#include "engine/core/log.h"

using engine::Str;

const TutorialInfo* TutorialDatabase::GetTutorial(const Level* level) const {
  // Unresolved entries hold a null level too, so without this check a null argument would match
  // the first of them.
  if (!level) return nullptr;
  for (const TutorialInfo& t : tutorials)
    if (t.level == level) return &t;
  return nullptr;
}

void TutorialDatabase::Resolve(const LevelDatabase& levels) {
  for (std::size_t i = 0; i < tutorials.size(); ++i) {
    TutorialInfo& t = tutorials[i];
    const std::string at = Str("tutorials[", i, "]");
    t.level = levels.FindLevel(t.levelPath);
    if (!t.level) {
      ReportAssetFault(file, at + ".level", Str("\"", t.levelPath, "\" is not a level of the level database"));
      continue;
    }
    const int cars = static_cast<int>(t.level->MovableObjects().size());
    // With 3 cars the valid indices are 0 to 2, so a carId of 3 is reported. One bad step disables
    // the whole entry.
    for (std::size_t s = 0; s < t.steps.size(); ++s)
      if (t.steps[s].carId >= cars) {
        ReportAssetFault(file, Str(at, ".steps[", s, "].carId"), Str(t.steps[s].carId, " is not a car of \"", t.levelPath, "\" (", cars, " cars)"));
        t.level = nullptr;
        break;
      }
  }
}

std::unique_ptr<TutorialDatabase> TutorialDatabase::FromJson(const nlohmann::json& j, const std::string& file) {
  auto db = std::make_unique<TutorialDatabase>();
  db->file = file;
  AssetReader r(j, file);
  r.Each("tutorials", [&](AssetReader& e, std::size_t) {
    TutorialInfo info;
    e.Required("level", info.levelPath);
    e.Each("steps", [&](AssetReader& s, std::size_t) {
      TutorialInfo::TutorialStep step;
      int direction = 0;
      s.InRange("carId", step.carId, 0, std::numeric_limits<int>::max()).InRange("direction", direction, 0, 3);
      step.direction = static_cast<TutorialInfo::SwipeDirection>(direction);
      info.steps.push_back(step);
    });
    if (e.Ok() && info.steps.empty()) e.Fail("steps", "is empty; a tutorial guides at least one car");
    db->tutorials.push_back(std::move(info));
  });
  return r.Finish(std::move(db));
}
