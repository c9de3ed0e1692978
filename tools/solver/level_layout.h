#pragma once
// A level as plain numbers: kinds by their index in the database. The solver, the checker
// and the generator work on this form, so a generated level is checked by the same code
// that checks a shipped file.
#include <nlohmann/json.hpp>
#include <vector>

#include "data/board_placement.h"

class Level;
class LevelDatabase;

namespace solver {

inline constexpr int kGateKind = 6;        // opens and closes: never blocks for good
inline constexpr int kPedestrianKind = 9;  // walks past: never blocks for good

struct Record {
  int kind = 0;
  Vector2Int position{0, 0};  // front-left cell
  int angle = 0;              // heading
};

struct LevelLayout {
  Vector2Int size{15, 15};
  std::vector<Record> obstacles;
  std::vector<Record> cars;
  std::vector<Vector2Int> wayPoints;
};

// Footprints of the kinds, by kind index.
struct Kinds {
  std::vector<Vector2Int> obstacleSizes;
  std::vector<Vector2Int> carSizes;

  static Kinds Of(const LevelDatabase& db);
  // 1 x 1 for a kind outside the table, so a broken record still has cells to report.
  Vector2Int ObstacleSize(int kind) const;
  Vector2Int CarSize(int kind) const;
};

LevelLayout LayoutOf(const Level& level, const LevelDatabase& db);
// The level file's JSON, in the field order of the shipped files.
nlohmann::ordered_json ToJson(const LevelLayout& layout);

}  // namespace solver
