/*
 * Passes page requests straight to the static functions and fields of the game, level, camera,
 * hint and run controllers, and keeps no state of its own. NextLevel and FinishLevel take two
 * steps in a fixed order: the board is destroyed before the next level starts, and the run's
 * figures are closed before the level is finished.
 */
#include "game/level/page_flow.h"

#include "game/level/camera_controller.h"
#include "game/level/game_controller.h"
#include "game/level/level_controller.h"
#include "game/level/level_hint.h"
#include "game/level/level_run.h"

int PageFlow::CoinsCount() { return GameController::CoinsCount(); }
void PageFlow::CollectCoins(int amount) { GameController::CollectCoins(amount); }
void PageFlow::SpendCoins(int amount) { GameController::SpendCoins(amount); }
int PageFlow::CurrentLevelId() { return GameController::CurrentLevelId(); }
int PageFlow::LevelPassedNum() { return GameController::LevelPassedNum; }
bool PageFlow::WinStage() { return GameController::WinStage; }

void PageFlow::ReplayLevel() { GameController::ReplayLevel(); }
void PageFlow::ReplayLevelRetry() { GameController::ReplayLevelRetry(); }
void PageFlow::NextLevel(bool withTransition) {
  LevelController::DestroyLevel();
  GameController::NextLevel(withTransition);
}
void PageFlow::AdvanceLevelCounters() { GameController::AdvanceLevelCounters(); }
bool PageFlow::HintOffered() { return LevelHint::Offered(); }
bool PageFlow::ShowHint() { return LevelHint::Show(); }

void PageFlow::FinishLevel() {
  // The skipped flag makes Win forget the last win instead of recording one. Win also clears the
  // run's playing flag, so a further Win returns at once until the next Begin or Retry.
  LevelRun::Win(GameController::CurrentLevelId(), true);  // a development control sets no bests
  GameController::FinishLevel();
}
void PageFlow::SkipLevel() { GameController::SkipLevel(); }
void PageFlow::FirstLevelDev() { GameController::FirstLevelDev(); }
void PageFlow::PrevLevelDev() { GameController::PrevLevelDev(); }
void PageFlow::ForgetCarsInColliders() { GameController::inColliderCar = 0; }

engine::Camera* PageFlow::MainCamera() { return CameraController::MainCamera; }
const Level* PageFlow::CurrentLevel() { return LevelController::CurrentLevel; }
