#pragma once
// One designed level: the board size, its obstacle and car records and the pedestrian's
// walk. Records refer to kinds of the level database by identity.
#include <cstddef>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "data/board_placement.h"
#include "data/kinds.h"
#include "engine/core/resources.h"

class LevelDatabase;

struct ObstacleData {
  const ::Obstacle* obstacle = nullptr;
  Vector2Int position{0, 0};  // front-left cell
  int angle = 0;              // heading

  const ::Obstacle* Obstacle() const { return obstacle; }
  Vector2Int Position() const { return position; }
  int Angle() const { return angle; }
};

struct MovableObjectData {
  const ::MovableObject* movableObject = nullptr;
  Vector2Int position{0, 0};
  int angle = 0;

  const ::MovableObject* MovableObject() const { return movableObject; }
  Vector2Int Position() const { return position; }
  int Angle() const { return angle; }
  // Equal when the kind (by identity), the cell and the heading are equal.
  bool operator==(const MovableObjectData&) const = default;
};

template <>
struct std::hash<MovableObjectData> {
  std::size_t operator()(const MovableObjectData& d) const noexcept;
};

class Level : public engine::ScriptableObject {
 public:
  // Boards outside these sides are refused at load: nothing smaller plays, nothing larger fits a screen.
  static constexpr int kMinBoardSide = 4;
  static constexpr int kMaxBoardSide = 30;
  Vector2Int size{15, 15};
  std::vector<ObstacleData> obstacles;
  std::vector<MovableObjectData> movableObjects;
  std::vector<Vector2Int> wayPoints;  // the pedestrian's walk; element 0 is its start cell

  Vector2Int Size() const { return size; }
  const std::vector<MovableObjectData>& MovableObjects() const { return movableObjects; }
  const std::vector<Vector2Int>& WayPoints() const { return wayPoints; }
  int ObstaclesCount() const { return static_cast<int>(obstacles.size()); }
  // A copy of obstacle record `index`; an empty record (no kind) outside the list.
  ObstacleData GetObstacle(int index) const;

  // Reads a level whose records name kinds by their index in `kinds`' arrays.
  static std::unique_ptr<Level> FromJson(const nlohmann::json& j, const std::string& file, const LevelDatabase& kinds);
};
