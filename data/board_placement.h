#pragma once
// Where a board object stands. A board is size.x columns by size.y rows of unit cells;
// cell (x, y) counts columns from the left edge and rows from the far edge, so row 0 has
// the largest world Z. A heading is clockwise degrees from +Z (0 faces row 0, 90 faces +X).
// Every board actor (car, obstacle, pedestrian) is placed through PlaceOnBoard, so they
// all agree on where a record's cells are.
#include <glm/glm.hpp>

#include "engine/core/math.h"

using Vector2Int = glm::ivec2;

// 0, ±90, ±180, ±270: the headings a level may use.
bool IsValidHeading(int angle);
// The same heading in 0 / 90 / 180 / 270 (-90 → 270); other values answer -1.
int NormalizeHeading(int angle);

// The inclusive rectangle of cells an object covers.
struct BoardCells {
  Vector2Int min{0, 0};
  Vector2Int max{-1, -1};
  bool Contains(Vector2Int cell) const {
    return cell.x >= min.x && cell.x <= max.x && cell.y >= min.y && cell.y <= max.y;
  }
  bool operator==(const BoardCells&) const = default;
};

// `size` is width across the heading × length along it; `position` is the front-left cell.
// The object reaches size.y cells backward and size.x cells to its right. An invalid
// heading answers an empty rectangle.
BoardCells CoveredCells(Vector2Int size, Vector2Int position, int angle);

struct BoardPlacement {
  engine::Vector3 position{0, 0, 0};  // the pivot: centre of the footprint, at height 0
  engine::Quaternion rotation{1, 0, 0, 0};
  // Half the rotated footprint vector; actors keep it to find their cell again.
  engine::Vector3 offset{0, 0, 0};
  engine::Vector3 forward{0, 0, 1};  // unit vector of the heading
};

// World placement of an object on a board with `boardRows` rows. An invalid heading is
// treated as 0 (loading rejects such levels, so this only guards code-built records).
BoardPlacement PlaceOnBoard(Vector2Int size, Vector2Int position, int angle, int boardRows);
