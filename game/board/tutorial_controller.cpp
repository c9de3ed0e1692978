/*
 * Keeps the guide switched off: Init clears the flag and resets the interactables, and Approve
 * then accepts any swipe.
 */
#include "game/board/tutorial_controller.h"

#include "engine/core/static_resets.h"
#include "game/board/board_flow.h"

UNPARK_STATIC_RESET(TutorialController, &TutorialController::Reset);

void TutorialController::Init(const Level*) {
  active_ = false;
  LevelFlow::ResetInteractables();
}

bool TutorialController::Approve(engine::Vector2) { return !active_; }
void TutorialController::NextStep() {}
