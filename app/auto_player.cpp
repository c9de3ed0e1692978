#include "app/auto_player.h"

#include <set>
#include <utility>

#include "data/board_placement.h"
#include "data/level_database.h"
#include "engine/core/log.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "game/board/movable_controller.h"
#include "game/board/obstacle_controller.h"
#include "game/board/ui_touch_handler.h"
#include "game/level/camera_controller.h"
#include "game/level/game_controller.h"
#include "game/level/level_controller.h"
#include "game/level/level_objects_spawner.h"

using namespace engine;

namespace {
using Cells = std::set<std::pair<int, int>>;

void AddCells(Cells& out, Vector2Int size, Vector2Int pos, int angle) {
  const BoardCells c = CoveredCells(size, pos, angle);
  for (int x = c.min.x; x <= c.max.x; ++x)
    for (int y = c.min.y; y <= c.max.y; ++y) out.insert({x, y});
}

Cells CarCells(const MovableController& car) {
  Cells cells;
  const MovableObject* kind = car.Data().MovableObject();
  AddCells(cells, kind ? kind->Size() : Vector2Int{1, 1}, car.CurrentCell(), car.Data().Angle());
  return cells;
}

// +1 or -1 along the car's axis when that way off the board is free, 0 when neither is.
int FreeWay(const MovableController& car, const Cells& blocked, Vector2Int board) {
  const Cells mine = CarCells(car);
  const bool alongX = car.Data().Angle() % 180 != 0;
  for (int sign : {1, -1}) {
    bool free = true;
    for (auto [x, y] : mine) {
      // Board rows count down the screen while world Z counts up: +Z is row - 1.
      int cx = x, cy = y;
      for (;;) {
        if (alongX) cx += sign; else cy -= sign;
        if (cx < 0 || cy < 0 || cx >= board.x || cy >= board.y) break;
        if (mine.count({cx, cy})) continue;
        if (blocked.count({cx, cy})) {
          free = false;
          break;
        }
      }
      if (!free) break;
    }
    if (free) return sign;
  }
  return 0;
}
}  // namespace

void AutoPlayer::Start() { StartCoroutine(Play()); }

Routine AutoPlayer::Play() {
  for (;;) {
    co_await WaitForSeconds(interval);
    const Level* level = LevelController::CurrentLevel;
    Camera* cam = CameraController::MainCamera;
    if (!level || !cam || !UITouchHandler::Enabled || GameController::LevelFailed) continue;
    Cells blocked;
    for (const ObstacleController* o : LevelObjectsSpawner::obstacles) {
      const ObstacleData& d = o->Data();
      if (d.Obstacle()) AddCells(blocked, d.Obstacle()->Size(), d.Position(), d.Angle());
    }
    for (const MovableController* c : LevelObjectsSpawner::movables)
      if (!c->IsFinishing()) blocked.merge(CarCells(*c));
    for (MovableController* car : LevelObjectsSpawner::movables) {
      if (car->IsFinishing() || car->isMoving || !car->IsInteractable()) continue;
      const int sign = FreeWay(*car, blocked, level->Size());
      if (sign == 0) continue;
      // Aim at the top of the car's box: seen at a slant, its pivot on the ground may lie
      // behind a neighbour.
      float top = 1.f;
      if (const auto* box = car->GetComponent<BoxCollider>()) top = box->center.y + box->size.y * 0.45f;
      const Vector3 s = cam->WorldToScreenPoint(car->Position() + Vector3(0, top, 0));
      const bool alongX = car->Data().Angle() % 180 != 0;
      // The car goes the way the finger moves: right / up on the screen is +X / +Z.
      const Vector2 drag = alongX ? Vector2(80.f * sign, 0) : Vector2(0, 80.f * sign);
      Input::PushPointer(PointerEvent::Type::Down, {s.x, s.y});
      Input::PushPointer(PointerEvent::Type::Move, Vector2(s.x, s.y) + drag * 0.5f);
      Input::PushPointer(PointerEvent::Type::Move, Vector2(s.x, s.y) + drag);
      Input::PushPointer(PointerEvent::Type::Up, Vector2(s.x, s.y) + drag);
      ++swipes;
      Debug::Log(Str("autoplay: swipe ", swipes, " at ", s.x, ",", s.y));
      break;
    }
  }
}
