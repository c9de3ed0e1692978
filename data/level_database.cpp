/*
 * Builds the level database from JSON: obstacle and movable kinds first, then palette, rewards and
 * level paths, and finally the level files. The order matters, because each level is given the
 * partly built database to resolve its kind indices. A fault in the database's own fields rejects
 * it before any level is read, while a bad level only leaves its slot null.
 */
#include "data/level_database.h"

#include <limits>

#include "data/asset_reader.h"
#include "engine/platform/file_store.h"
#include "engine/core/log.h"

using engine::Resources;
using engine::Str;

namespace {
template <class T>
const T* At(const std::vector<std::unique_ptr<T>>& items, int index) {
  // The bounds check covers negative and too large indices; an index inside the list can still
  // answer nullptr, for a level that failed to load.
  if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
  return items[static_cast<std::size_t>(index)].get();
}

// The game indexes these arrays at fixed places, so a short array is a fault of the asset.
void CheckCount(AssetReader& r, const char* key, std::size_t count, bool enough, const char* need) {
  // After an earlier fault the array may be short only because reading stopped, so the count is
  // judged only while the reader is still good.
  if (r.Ok() && !enough) r.Fail(key, Str("has ", count, " entries; ", need));
}

// A level file listed by the database. A fault is reported (by the level itself, or
// here when the file is missing) and leaves the slot empty.
std::unique_ptr<Level> LoadLevel(const std::string& path, const std::string& dbFile, std::size_t slot,
                                 const LevelDatabase& kinds) {
  if (!Resources::IsResourcePath(path)) {
    ReportAssetFault(dbFile, Str("levels[", slot, "]"), Str("\"", path, "\" is not a path inside the assets folder"));
    return nullptr;
  }
  auto json = Resources::LoadJson(path);  // a file that does not parse is reported there
  if (!json) {
    // LoadJson answers empty both for a missing file and for one that does not parse; only the
    // missing one still needs a report.
    if (!engine::FileExists(Resources::Root() + "/" + Resources::FileNameOf(path))) {
      ReportAssetFault(dbFile, Str("levels[", slot, "]"), Str("\"", path, "\" was not found"));
    }
    return nullptr;
  }
  auto level = Level::FromJson(*json, Resources::FileNameOf(path), kinds);
  // The name is the part after the last slash: "a/b" gives "b". Without a slash, npos + 1 wraps to
  // 0 and the whole path is kept.
  if (level) level->name = path.substr(path.find_last_of('/') + 1);
  return level;
}
}  // namespace

const Level* LevelDatabase::GetLevel(int index) const { return At(levels, index); }
const Level* LevelDatabase::FindLevel(const std::string& path) const {
  // Both lists run in parallel by slot. For a path listed twice the first slot answers, even when
  // its level failed to load.
  for (std::size_t i = 0; i < levelPaths.size() && i < levels.size(); ++i)
    if (levelPaths[i] == path) return levels[i].get();
  return nullptr;
}
const Obstacle* LevelDatabase::GetObstacle(int index) const { return At(obstacles, index); }
const MovableObject* LevelDatabase::GetMovableObject(int index) const { return At(movableObjects, index); }

const LevelDatabase* LevelDatabase::Load(const std::string& path) { return Resources::Load<LevelDatabase>(path); }

std::unique_ptr<LevelDatabase> LevelDatabase::FromJson(const nlohmann::json& j, const std::string& file) {
  auto db = std::make_unique<LevelDatabase>();
  AssetReader r(j, file);
  r.Each("obstacles", [&](AssetReader& e, std::size_t i) {
    auto kind = std::make_unique<::Obstacle>();
    kind->name = Str("Obstacle_", i);
    e.Size("size", kind->size).Nested("editorTexture", [&](AssetReader& t) { kind->editorTexture.Read(t); });
    db->obstacles.push_back(std::move(kind));
  });
  CheckCount(r, "obstacles", db->obstacles.size(), db->obstacles.size() > kPedestrianKind,
             "needs at least 10 (the pedestrian is kind 9)");
  r.Each("movableObjects", [&](AssetReader& e, std::size_t i) {
    auto kind = std::make_unique<::MovableObject>();
    kind->name = Str("MovableObject_", i);
    e.InRange("index", kind->index, 0, std::numeric_limits<int>::max())
        .Size("size", kind->size)
        .Nested("editorTexture", [&](AssetReader& t) { kind->editorTexture.Read(t); })
        .Optional("defaultTemplate", kind->defaultTemplate);
    db->movableObjects.push_back(std::move(kind));
  });
  r.Required("Palette", db->palette).Required("GrayMaterial", db->grayMaterial);
  CheckCount(r, "Palette", db->palette.size(), !db->palette.empty(), "needs at least one car colour");
  r.Optional("placeholderTexture", db->placeholderTexture)
      .Optional("greenTexture", db->greenTexture)
      .Optional("redTexture", db->redTexture)
      .Optional("itemBackgroundTexture", db->itemBackgroundTexture);
  r.Each("challengeRewardDatas", [&](AssetReader& e, std::size_t) {
    ChallengeRewardData reward;
    // InRange writes an int, so the enumeration goes through one, seeded with the default that an
    // absent field keeps.
    int type = static_cast<int>(reward.RewardType);
    e.InRange("RewardType", type, 0, 1, false).Optional("RewardIndex", reward.RewardIndex);
    reward.RewardType = static_cast<::RewardType>(type);
    db->challengeRewardDatas.push_back(reward);
  });
  CheckCount(r, "challengeRewardDatas", db->challengeRewardDatas.size(), db->challengeRewardDatas.size() == kSignInDays,
             "needs exactly 14 (the first week, then every later week)");
  r.Required("levels", db->levelPaths);
  // Stops here so that no level is read against incomplete kinds; Finish answers nullptr.
  if (!r.Ok()) return r.Finish(std::move(db));
  // A null level is pushed too, which keeps levels[i] matched to levelPaths[i]. Level faults never
  // reach r, so the database survives them.
  for (std::size_t i = 0; i < db->levelPaths.size(); ++i)
    db->levels.push_back(LoadLevel(db->levelPaths[i], file, i, *db));
  return r.Finish(std::move(db));
}
