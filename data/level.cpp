#include "data/level.h"

#include "data/asset_reader.h"
#include "data/level_database.h"

std::size_t std::hash<MovableObjectData>::operator()(const MovableObjectData& d) const noexcept {
  std::size_t h = std::hash<const void*>{}(d.movableObject);
  for (int part : {d.position.x, d.position.y, d.angle}) h = h * 1000003u ^ std::hash<int>{}(part);
  return h;
}

ObstacleData Level::GetObstacle(int index) const {
  if (index < 0 || index >= ObstaclesCount()) return {};
  return obstacles[static_cast<std::size_t>(index)];
}

namespace {
// A record's kind index, cell and heading; the kind index must name one of `count` kinds.
void ReadRecord(AssetReader& r, const char* kindKey, int count, int& kind, Vector2Int& position, int& angle) {
  r.InRange(kindKey, kind, 0, count - 1).Required("position", position).Heading("angle", angle);
}
}  // namespace

std::unique_ptr<Level> Level::FromJson(const nlohmann::json& j, const std::string& file, const LevelDatabase& kinds) {
  auto level = std::make_unique<Level>();
  AssetReader r(j, file);
  r.Size("size", level->size, false);
  r.Each("obstacles", [&](AssetReader& e, std::size_t) {
    ObstacleData d;
    int kind = 0;
    ReadRecord(e, "obstacle", kinds.ObstaclesCount(), kind, d.position, d.angle);
    d.obstacle = kinds.GetObstacle(kind);
    level->obstacles.push_back(d);
  });
  r.Each("movableObjects", [&](AssetReader& e, std::size_t) {
    MovableObjectData d;
    int kind = 0;
    ReadRecord(e, "movableObject", kinds.MovableObjectsCount(), kind, d.position, d.angle);
    d.movableObject = kinds.GetMovableObject(kind);
    level->movableObjects.push_back(d);
  });
  r.Optional("wayPoints", level->wayPoints);
  return r.Finish(std::move(level));
}
