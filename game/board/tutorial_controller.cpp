/*
 * Keeps the guide switched off, so Approve passes every swipe, and resets the interactables on
 * Init.
 */
#include "game/board/tutorial_controller.h"

#include "game/level/level_objects_spawner.h"

void TutorialController::Init(const Level*) {
  active_ = false;
  LevelObjectsSpawner::ResetInteractables();
}

bool TutorialController::Approve(engine::Vector2) { return !active_; }
void TutorialController::NextStep() {}
