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
    if (e.Ok()) d.*kindField = kinds[static_cast<std::size_t>(kind)].get();
    out.push_back(d);
  });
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
  return r.Finish(std::move(level));
}
