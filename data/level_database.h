#pragma once
// Every designed level, the kinds their records refer to, the car colours and the daily
// sign-in reward table. A level ID is an index into `levels`; kinds are referred to by
// their index in `obstacles` and `movableObjects`.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "data/kinds.h"
#include "data/level.h"
#include "engine/core/resources.h"

enum class RewardType { Coin = 0, Skin = 1 };

struct ChallengeRewardData {
  ::RewardType RewardType = ::RewardType::Coin;
  int RewardIndex = 1;  // for a coin reward: the coins of that day
};

class LevelDatabase : public engine::ScriptableObject {
 public:
  static constexpr int kPedestrianKind = 9;  // obstacle kind index of the pedestrian
  static constexpr int kSignInDays = 14;     // first week, then every later week

  // A level that was missing or rejected keeps its slot (so later IDs and saved progress
  // stay put) and reads as nothing.
  std::vector<std::unique_ptr<Level>> levels;
  std::vector<std::string> levelPaths;  // the resource path each slot was read from
  std::vector<std::unique_ptr<::Obstacle>> obstacles;
  std::vector<std::unique_ptr<::MovableObject>> movableObjects;
  std::vector<std::string> palette;  // material resource paths of the car bodies
  std::string grayMaterial;          // car body of the greyed-out first-level cars
  std::string placeholderTexture, greenTexture, redTexture, itemBackgroundTexture;  // authoring only
  std::vector<ChallengeRewardData> challengeRewardDatas;

  int LevelsCount() const { return static_cast<int>(levels.size()); }
  int ObstaclesCount() const { return static_cast<int>(obstacles.size()); }
  int MovableObjectsCount() const { return static_cast<int>(movableObjects.size()); }
  // The element at `index`, or nullptr outside the array.
  const Level* GetLevel(int index) const;
  // The level read from resource `path` ("Levels/Level_1"), or nullptr.
  const Level* FindLevel(const std::string& path) const;
  const ::Obstacle* GetObstacle(int index) const;
  const ::MovableObject* GetMovableObject(int index) const;
  const std::vector<std::string>& Palette() const { return palette; }
  const std::string& GrayMaterial() const { return grayMaterial; }
  const std::vector<ChallengeRewardData>& ChallengeRewardDatas() const { return challengeRewardDatas; }

  // The database at resource `path` (cached by the resources).
  static const LevelDatabase* Load(const std::string& path = "LevelDatabase");
  // Reads the kinds and the table, then every level file the database lists.
  static std::unique_ptr<LevelDatabase> FromJson(const nlohmann::json& j, const std::string& file);
};
