#include "app/auto_player.h"

#include <algorithm>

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
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/ui/pages/defeat_page.h"
#include "game/ui/pages/settle_page.h"
#include "game/ui/ui_manager.h"

using namespace engine;

namespace {
Vector2Int SizeOf(const MovableController& car) {
  const MovableObject* kind = car.Data().MovableObject();
  return kind ? kind->Size() : Vector2Int{1, 1};
}

// The open page of this class, if any.
template <class Page>
Page* OpenPage() {
  for (const auto& [name, page] : UIManager::pages())
    if (auto* p = dynamic_cast<Page*>(page); p && p->gameObject()->activeSelf()) return p;
  return nullptr;
}

// Presses and releases at the middle of a button on screen, as a finger does; a page
// still blocking its input (opening, or its mask up) simply swallows the tap.
bool Tap(const Button* button) {
  if (!button || !button->gameObject()->activeInHierarchy()) return false;
  const auto* rt = dynamic_cast<const RectTransform*>(button->transform());
  if (!rt) return false;
  const Rect r = rt->ScreenRect();
  const Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  Input::PushPointer(PointerEvent::Type::Down, centre);
  Input::PushPointer(PointerEvent::Type::Up, centre);
  return true;
}
}  // namespace

void AutoPlayer::MarkBlocked(Vector2Int size, Vector2Int pos, int angle) {
  const BoardCells c = CoveredCells(size, pos, angle);
  for (int x = std::max(c.min.x, 0); x <= std::min(c.max.x, board_.x - 1); ++x)
    for (int y = std::max(c.min.y, 0); y <= std::min(c.max.y, board_.y - 1); ++y)
      blocked_[static_cast<size_t>(y * board_.x + x)] = 1;
}

bool AutoPlayer::Blocked(int x, int y) const { return blocked_[static_cast<size_t>(y * board_.x + x)] != 0; }

int AutoPlayer::FreeWay(const MovableController& car) const {
  const BoardCells mine = CoveredCells(SizeOf(car), car.CurrentCell(), car.Data().Angle());
  const bool alongX = car.Data().Angle() % 180 != 0;
  for (int sign : {1, -1}) {
    bool free = true;
    for (int x = mine.min.x; free && x <= mine.max.x; ++x) {
      for (int y = mine.min.y; free && y <= mine.max.y; ++y) {
        // Board rows count down the screen while world Z counts up: +Z is row - 1.
        int cx = x, cy = y;
        for (;;) {
          if (alongX) cx += sign; else cy -= sign;
          if (cx < 0 || cy < 0 || cx >= board_.x || cy >= board_.y) break;
          if (mine.Contains({cx, cy})) continue;
          if (Blocked(cx, cy)) {
            free = false;
            break;
          }
        }
      }
    }
    if (free) return sign;
  }
  return 0;
}

void AutoPlayer::Start() { StartCoroutine(Play()); }

bool AutoPlayer::TapPageButton() {
  if (auto* settle = OpenPage<SettlePage>()) {
    if (Tap(settle->nextLevelBtn)) ++taps;
    return true;
  }
  if (auto* defeat = OpenPage<DefeatPage>()) {
    if (Tap(defeat->retryBtn)) ++taps;
    return true;
  }
  // Any other pop-up over the board (the sign-in page opens by itself now and then) is
  // closed by its close button.
  for (const auto& [name, page] : UIManager::pages()) {
    if (!page->IsPopUp || !page->gameObject()->activeSelf()) continue;
    std::vector<Button*> buttons;
    page->gameObject()->GetComponentsInChildren(buttons);
    for (Button* b : buttons)
      if (b->gameObject()->name == "CloseButton" && Tap(b)) {
        ++taps;
        return true;
      }
  }
  return false;
}

Routine AutoPlayer::Play() {
  for (;;) {
    co_await WaitForSeconds(interval);
    if (TapPageButton()) continue;
    const Level* level = LevelController::CurrentLevel;
    Camera* cam = CameraController::MainCamera;
    if (!level || !cam || !UITouchHandler::Enabled || GameController::LevelFailed) continue;
    board_ = {std::max(level->Size().x, 0), std::max(level->Size().y, 0)};
    blocked_.assign(static_cast<size_t>(board_.x) * static_cast<size_t>(board_.y), 0);
    for (const ObstacleController* o : LevelObjectsSpawner::obstacles) {
      const ObstacleData& d = o->Data();
      if (d.Obstacle()) MarkBlocked(d.Obstacle()->Size(), d.Position(), d.Angle());
    }
    for (const MovableController* c : LevelObjectsSpawner::movables)
      if (!c->IsFinishing()) MarkBlocked(SizeOf(*c), c->CurrentCell(), c->Data().Angle());
    for (MovableController* car : LevelObjectsSpawner::movables) {
      if (car->IsFinishing() || car->isMoving || !car->IsInteractable()) continue;
      const int sign = FreeWay(*car);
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
