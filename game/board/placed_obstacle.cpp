/*
 * Puts a level record on the board: Place stores the record, turns the object to the record's
 * angle and takes position and offset from PlaceOnBoard. The pose accessors go straight to the
 * transform, so no second copy can drift.
 */
#include "game/board/placed_obstacle.h"

#include "data/board_placement.h"
#include "engine/core/transform.h"
#include "game/board/board_flow.h"

using namespace engine;

Vector3 PlacedObstacle::Position() const { return transform()->position(); }
void PlacedObstacle::SetPosition(const Vector3& p) { transform()->SetPosition(p); }
Vector3 PlacedObstacle::EulerAngles() const { return transform()->eulerAngles(); }
void PlacedObstacle::SetEulerAngles(const Vector3& e) { transform()->SetEulerAngles(e); }
Quaternion PlacedObstacle::Rotation() const { return transform()->rotation(); }

void PlacedObstacle::Place(const ObstacleData& record) {
  data_ = record;
  SetEulerAngles({0, static_cast<float>(record.Angle()), 0});
  const ::Obstacle* kind = record.Obstacle();
  const Level* level = LevelFlow::CurrentLevel;
  // An unknown kind counts as one cell, and without a current level the board height is 0.
  const BoardPlacement p = PlaceOnBoard(kind ? kind->Size() : Vector2Int{1, 1}, record.Position(), record.Angle(),
                                        level ? level->Size().y : 0);
  offset = p.offset;
  SetPosition(p.position);
}
