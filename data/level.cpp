/*
 * Turns a level's JSON into records bound to the database's kinds, and refuses levels that do not
 * fit their board. Level::FromJson reads the size, records and walk, then checks the side lengths,
 * and after that the footprints and waypoints, which need a sound size to be measured against. The
 * records keep raw pointers to kinds, so the LevelDatabase must outlive their use.
 */
#include "data/level.h"

#include "data/asset_reader.h"
#include "data/level_database.h"
#include "engine/core/log.h"

// Mixes the same fields that operator== compares, so equal records hash alike. The multiply before
// each xor makes the order count: cells (1, 2) and (2, 1) normally get different hashes. The kind
// goes in by address, so hashes can differ between runs and must not be stored.
std::size_t std::hash<MovableObjectData>::operator()(const MovableObjectData& d) const noexcept {
  std::size_t h = std::hash<const void*>{}(d.movableObject);
  for (int part : {d.position.x, d.position.y, d.angle}) h = h * 1000003u ^ std::hash<int>{}(part);
  return h;
}

ObstacleData Level::GetObstacle(int index) const {
  // The empty record's position (0, 0) is also a real cell, so tell it by its null kind.
  if (index < 0 || index >= ObstaclesCount()) return {};
  return obstacles[static_cast<std::size_t>(index)];
}

namespace {
// Records of one kind table: each names its kind by index, and stands on a cell with a heading.
template <class Record, class Kind>
void ReadRecords(AssetReader& r, const char* key, const char* kindKey, const Kind* Record::*kindField,
                 const std::vector<std::unique_ptr<Kind>>& kinds, std::vector<Record>& out) {
  r.Each(key, [&](AssetReader& e, std::size_t) {
    Record d;
    int kind = 0;
    e.InRange(kindKey, kind, 0, static_cast<int>(kinds.size()) - 1)
        .Required("position", d.position)
        .Heading("angle", d.angle);
    // An index that failed its range check must not reach kinds[]; the record then keeps a null
    // kind. It is still added, so positions in the list match those in the file.
    if (e.Ok()) d.*kindField = kinds[static_cast<std::size_t>(kind)].get();
    out.push_back(d);
  });
}
}  // namespace

namespace {
bool OnBoard(Vector2Int size, Vector2Int c) { return c.x >= 0 && c.y >= 0 && c.x < size.x && c.y < size.y; }

// Every footprint and waypoint must stand on the board: the spawner, the camera and the
// board input all index cells by them.
template <class Record, class KindOf>
void CheckOnBoard(AssetReader& r, const char* key, const std::vector<Record>& records, Vector2Int board, KindOf kindOf) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    const auto* kind = kindOf(records[i]);
    if (!kind) continue;  // a pedestrian record, placed by its walk
    // A rectangle lies on the board when both its corners do. Size 2 x 3 at (1, 5) with heading 90
    // covers columns -1 to 1 and rows 5 to 6, so min.x = -1 fails. An invalid heading gives max
    // (-1, -1) and fails too.
    const BoardCells c = CoveredCells(kind->Size(), records[i].position, records[i].angle);
    if (!OnBoard(board, c.min) || !OnBoard(board, c.max))
      r.Fail(engine::Str(key, "[", i, "].position"),
             engine::Str("[", records[i].position.x, ", ", records[i].position.y, "] at heading ", records[i].angle,
                         " reaches off the ", board.x, " x ", board.y, " board"));
  }
}
}  // namespace

std::unique_ptr<Level> Level::FromJson(const nlohmann::json& j, const std::string& file, const LevelDatabase& kinds) {
  auto level = std::make_unique<Level>();
  AssetReader r(j, file);
  r.Size("size", level->size, false);
  ReadRecords(r, "obstacles", "obstacle", &ObstacleData::obstacle, kinds.obstacles, level->obstacles);
  ReadRecords(r, "movableObjects", "movableObject", &MovableObjectData::movableObject, kinds.movableObjects,
              level->movableObjects);
  r.Optional("wayPoints", level->wayPoints);
  const Vector2Int board = level->size;
  // Both limits are allowed: 4 x 30 passes, 3 x 15 does not. Cells are checked only when the size
  // fits and nothing read earlier was at fault.
  if (board.x < kMinBoardSide || board.y < kMinBoardSide || board.x > kMaxBoardSide || board.y > kMaxBoardSide) {
    r.Fail("size", engine::Str(board.x, " x ", board.y, " is outside ", kMinBoardSide, " x ", kMinBoardSide, " .. ",
                               kMaxBoardSide, " x ", kMaxBoardSide));
  } else if (r.Ok()) {
    const ::Obstacle* pedestrian = kinds.obstacles.size() > LevelDatabase::kPedestrianKind
                                       ? kinds.obstacles[LevelDatabase::kPedestrianKind].get()
                                       : nullptr;
    CheckOnBoard(r, "obstacles", level->obstacles, board,
                 [&](const ObstacleData& o) { return o.obstacle == pedestrian ? nullptr : o.obstacle; });
    CheckOnBoard(r, "movableObjects", level->movableObjects, board,
                 [](const MovableObjectData& m) { return m.movableObject; });
    for (std::size_t i = 0; i < level->wayPoints.size(); ++i)
      if (!OnBoard(board, level->wayPoints[i]))
        r.Fail(engine::Str("wayPoints[", i, "]"), engine::Str("[", level->wayPoints[i].x, ", ", level->wayPoints[i].y,
                                                             "] is off the ", board.x, " x ", board.y, " board"));
  }
  return r.Finish(std::move(level));
}
