// A level file read against the shipped level database's kinds; a level that is accepted
// is placed on its board, record by record, as the game builds it.
#include <nlohmann/json.hpp>
#include <string>

#include "data/board_placement.h"
#include "data/level.h"
#include "data/level_database.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "fuzz/fuzz_entry.h"

namespace {
const LevelDatabase& Kinds() {
  static const LevelDatabase* db = [] {
    engine::Debug::SetStderrEnabled(false);
    engine::Resources::SetRoot(UNPARK_ASSETS_DIR);
    return LevelDatabase::Load();
  }();
  return *db;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const LevelDatabase& kinds = Kinds();
  const auto j = nlohmann::json::parse(data, data + size, nullptr, false);
  if (j.is_discarded()) return 0;
  const auto level = Level::FromJson(j, "Level_Fuzz.json", kinds);
  if (!level) return 0;
  const int rows = level->Size().y;
  for (const ObstacleData& o : level->obstacles) {
    const Vector2Int footprint = o.Obstacle() ? o.Obstacle()->Size() : Vector2Int{1, 1};
    (void)CoveredCells(footprint, o.Position(), o.Angle());
    (void)PlaceOnBoard(footprint, o.Position(), o.Angle(), rows);
  }
  for (const MovableObjectData& m : level->MovableObjects()) {
    const Vector2Int footprint = m.MovableObject() ? m.MovableObject()->Size() : Vector2Int{1, 1};
    (void)CoveredCells(footprint, m.Position(), m.Angle());
    (void)PlaceOnBoard(footprint, m.Position(), m.Angle(), rows);
  }
  return 0;
}
