/*
 * Turns the live board into the solver's input: obstacles become walls, cars become pieces, and
 * the lanes of cars on their way out become walls too. Obstacles and cars come from the spawner's
 * shared lists, the size from the current level. Both readers empty their output lists first, so a
 * call without a level leaves no stale cells.
 */
#include "game/level/board_position.h"

#include "data/level.h"
#include "game/board/movable_controller.h"
#include "game/board/obstacle_controller.h"
#include "game/level/level_controller.h"
#include "game/level/level_objects_spawner.h"
#include "tools/solver/level_score.h"

namespace {
Vector2Int SizeOf(const MovableController& car) {
  const MovableObject* kind = car.Data().MovableObject();
  // A car without a kind counts as one cell, so it still blocks the board.
  return kind ? kind->Size() : Vector2Int{1, 1};
}
}  // namespace

bool ReadBoardPosition(solver::Puzzle& puzzle, std::vector<MovableController*>& cars) {
  const Level* level = LevelController::CurrentLevel;
  puzzle.walls.clear();
  puzzle.cars.clear();
  cars.clear();
  if (!level) return false;
  puzzle.size = level->Size();
  // Room for the whole board at once (a car driving off holds up to two lanes), so the
  // lists do not grow look by look.
  const std::size_t carCount = LevelObjectsSpawner::movables.size();
  puzzle.walls.reserve(LevelObjectsSpawner::obstacles.size() + 2 * carCount);
  puzzle.cars.reserve(carCount);
  cars.reserve(carCount);
  for (const ObstacleController* o : LevelObjectsSpawner::obstacles) {
    const ObstacleData& d = o->Data();
    if (d.Obstacle() && !(o->isMoving && o->blockingCollider))
      puzzle.walls.push_back(CoveredCells(d.Obstacle()->Size(), d.Position(), d.Angle()));
  }
  for (MovableController* c : LevelObjectsSpawner::movables) {
    // At 90 or 270 degrees the remainder is 90 and the flag is true; 0 and 180 give false.
    puzzle.cars.push_back({CoveredCells(SizeOf(*c), c->CurrentCell(), c->Data().Angle()), c->Data().Angle() % 180 != 0});
    cars.push_back(c);
  }
  // Relies on both lists sharing indices. A finishing car adds no lanes, only the cells it covers.
  for (std::size_t i = 0; i < cars.size(); ++i) {
    if (!cars[i]->isMoving || cars[i]->IsFinishing()) continue;
    const solver::Piece car = puzzle.cars[i];
    for (Vector2Int way : solver::Ways(car)) puzzle.walls.push_back(solver::LaneRect(puzzle.size, car.cells, way));
  }
  return true;
}

void ReadPedestrianWalk(std::vector<Vector2Int>& cells) {
  cells.clear();
  const Level* level = LevelController::CurrentLevel;
  if (!level || level->WayPoints().size() < 2) return;
  solver::LevelLayout walk;
  walk.wayPoints.assign(level->WayPoints().begin(), level->WayPoints().end());
  cells = solver::PedestrianCells(walk);
}
