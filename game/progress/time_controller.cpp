/*
 * Each static call overwrites the engine-wide time scale, so the last call wins and no component
 * instance is needed.
 */
#include "game/progress/time_controller.h"

#include "engine/core/static_resets.h"
#include "engine/core/time.h"

UNPARK_STATIC_RESET(TimeController, &TimeController::Reset);

void TimeController::StartGame() { engine::Time::timeScale = 1.f; }
void TimeController::PauseGame() { engine::Time::timeScale = 0.f; }
void TimeController::SpeedUpGame() { engine::Time::timeScale = 2.f; }
