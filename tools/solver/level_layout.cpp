/*
 * Converts a loaded level into index-based records and writes such records as JSON. LayoutOf
 * replaces kind pointers by their positions in the database lists, and Kinds::Of copies footprints
 * in the same list order, so an index from one finds its size in the other. ToJson builds an
 * object whose keys keep the order they are assigned in.
 */
#include "tools/solver/level_layout.h"

#include <algorithm>

#include "data/level_database.h"

namespace solver {
namespace {
template <class Kind>
int IndexOf(const std::vector<std::unique_ptr<Kind>>& kinds, const Kind* kind) {
  // Matches by address, not by content, so the level must point into this same database; otherwise
  // the result is -1.
  auto it = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.get() == kind; });
  return it == kinds.end() ? -1 : static_cast<int>(it - kinds.begin());
}

Vector2Int SizeAt(const std::vector<Vector2Int>& sizes, int kind) {
  // Also catches the -1 that IndexOf gives for a kind it did not find.
  if (kind < 0 || kind >= static_cast<int>(sizes.size())) return {1, 1};
  return sizes[static_cast<std::size_t>(kind)];
}

nlohmann::ordered_json RecordsJson(const std::vector<Record>& records, const char* kindKey) {
  auto out = nlohmann::ordered_json::array();
  for (const Record& r : records) {
    nlohmann::ordered_json j;
    j[kindKey] = r.kind;
    j["position"] = {r.position.x, r.position.y};
    j["angle"] = r.angle;
    out.push_back(std::move(j));
  }
  return out;
}
}  // namespace

Kinds Kinds::Of(const LevelDatabase& db) {
  Kinds k;
  for (const auto& o : db.obstacles) k.obstacleSizes.push_back(o->Size());
  for (const auto& m : db.movableObjects) k.carSizes.push_back(m->Size());
  return k;
}

Vector2Int Kinds::ObstacleSize(int kind) const { return SizeAt(obstacleSizes, kind); }
Vector2Int Kinds::CarSize(int kind) const { return SizeAt(carSizes, kind); }

LevelLayout LayoutOf(const Level& level, const LevelDatabase& db) {
  LevelLayout layout;
  layout.size = level.Size();
  for (const ObstacleData& o : level.obstacles)
    layout.obstacles.push_back({IndexOf(db.obstacles, o.obstacle), o.position, o.angle});
  for (const MovableObjectData& m : level.movableObjects)
    layout.cars.push_back({IndexOf(db.movableObjects, m.movableObject), m.position, m.angle});
  layout.wayPoints = level.WayPoints();
  return layout;
}

nlohmann::ordered_json ToJson(const LevelLayout& layout) {
  nlohmann::ordered_json j;
  j["size"] = {layout.size.x, layout.size.y};
  j["obstacles"] = RecordsJson(layout.obstacles, "obstacle");
  j["movableObjects"] = RecordsJson(layout.cars, "movableObject");
  // A level without a walk gets no wayPoints key rather than an empty array.
  if (!layout.wayPoints.empty()) {
    auto w = nlohmann::ordered_json::array();
    for (Vector2Int p : layout.wayPoints) w.push_back({p.x, p.y});
    j["wayPoints"] = std::move(w);
  }
  return j;
}

}  // namespace solver
