/*
 * Holds one table of function pointers and passes each static call on through it, testing the
 * pointer first, so an entry left null simply makes its call do nothing.
 */
#include "game/level/level_screens.h"

namespace {
// The table is built on first use, so an Install run from another file's static initialiser finds
// it ready.
LevelScreens::Calls& Installed() {
  static LevelScreens::Calls calls;
  return calls;
}
}  // namespace

bool LevelScreens::Install(const Calls& calls) {
  Installed() = calls;
  return true;
}

void LevelScreens::Open(const engine::Prefab* page) {
  if (auto* open = Installed().open) open(page);
}

void LevelScreens::Close(const engine::Prefab* page) {
  if (auto* close = Installed().close) close(page);
}

void LevelScreens::CoinBurst() {
  if (auto* burst = Installed().coinBurst) burst();
}

void LevelScreens::SetReplayButtonVisibility(bool isShown) {
  if (auto* set = Installed().replayButtonVisibility) set(isShown);
}

void LevelScreens::SetSkipButtonVisibility(bool isShown) {
  if (auto* set = Installed().skipButtonVisibility) set(isShown);
}

bool LevelScreens::BoardCovered() {
  auto* covered = Installed().boardCovered;
  return covered && covered();
}
