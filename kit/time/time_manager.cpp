#include "kit/time/time_manager.h"

#include "engine/core/time.h"

void TimeManager::StartGame() { engine::Time::timeScale = 1.f; }
void TimeManager::PauseGame() { engine::Time::timeScale = 0.f; }
