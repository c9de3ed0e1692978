/*
 * Turns the live board into a solver position, asks the finder for a car and a step, and passes
 * the step to that car's controller. The position, car list and walk sit in one static state that
 * successive hints refill and Reset empties.
 */
#include "game/level/level_hint.h"

#include <string>
#include <vector>

#include "engine/core/static_resets.h"
#include "game/board/board_flow.h"
#include "game/board/movable_controller.h"
#include "game/board/ui_touch_handler.h"
#include "game/level/board_position.h"
#include "game/level/game_controller.h"
#include "game/level/level_run.h"
#include "kit/analytics/analytics_manager.h"
#include "tools/solver/hint_finder.h"

UNPARK_STATIC_RESET(LevelHint, &LevelHint::Reset);

namespace {
// Kept between hints, so asking again allocates nothing new.
struct HintState {
  solver::HintFinder finder;
  solver::Puzzle position;
  std::vector<MovableController*> cars;
  std::vector<Vector2Int> walk;
};
HintState& State() {
  static HintState state;
  return state;
}
}  // namespace

void LevelHint::Reset() {
  HintState& s = State();
  s.position = {};
  s.cars.clear();
  s.walk.clear();
}

bool LevelHint::Offered() {
  return GameController::CurrentLevelId() != 0 && UITouchHandler::Enabled && !GameController::LevelFailed &&
         !GameController::WinStage;
}

bool LevelHint::Show() {
  if (!Offered()) return false;
  HintState& s = State();
  if (!ReadBoardPosition(s.position, s.cars)) return false;
  ReadPedestrianWalk(s.walk);
  const solver::Hint hint = s.finder.Find(s.position, s.walk);
  if (!hint.Found()) return false;
  // The solver names the car by index, which counts in the list read together with the position;
  // both must come from the same read.
  MovableController* car = s.cars[static_cast<std::size_t>(hint.car)];
  if (car->isMoving || car->IsFinishing()) return false;
  car->ShowHint(hint.step);
  // Past the last early return, so a refused request is neither counted nor reported.
  LevelRun::CountHint();
  AnalyticsManager::OnCustomEvent("hint_used", "level", std::to_string(GameController::CurrentLevelId() + 1));
  return true;
}
