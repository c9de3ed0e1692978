/*
 * Keeps the chosen speed apart from the engine's, so a pause can zero the latter and lose nothing:
 * at 1.25, pausing gives 0 and starting again gives 1.25.
 */
#include "kit/time/time_manager.h"

#include <sstream>

#include "engine/core/time.h"
#include "kit/core/gm_manager.h"
#include "kit/core/lumakit_manager.h"

void TimeManager::Init() {
  Instance();
  TimeScale = 1.f;
  const BuildConfig* build = LumakitManager::BuildConfig();
  // Without a build configuration the section is left out.
  if (build && build->GMEnabled()) GMManager::AddSection("TimeManager", [](GMGui& gui) { RegisterGMHelper(gui); });
}

void TimeManager::StartGame() { engine::Time::timeScale = TimeScale; }
void TimeManager::PauseGame() { engine::Time::timeScale = 0.f; }
void TimeManager::SetSpeed(float scale) { engine::Time::timeScale = scale; }

void TimeManager::SpeedUp(float scale) {
  if (scale <= 1.f) return;
  // Steps compound: two of 1.25 from 1 give 1.5625, and a SlowDown by 0.8 undoes one of them.
  TimeScale *= scale;
  engine::Time::timeScale = TimeScale;
}

void TimeManager::SlowDown(float scale) {
  if (scale >= 1.f) return;
  TimeScale *= scale;
  engine::Time::timeScale = TimeScale;
}

void TimeManager::ResetSpeed() {
  TimeScale = 1.f;
  engine::Time::timeScale = 1.f;
}

void TimeManager::RegisterGMHelper(GMGui& gui) {
  std::ostringstream label;
  // Shows the engine's scale, so it reads 0 during a pause.
  label << "TimeScale:  " << engine::Time::timeScale;
  gui.Space(10);
  gui.Label(label.str());
  gui.Space(5);
  if (gui.Button("加速 x1.25 (可能会影响游戏逻辑)")) SpeedUp(1.25f);
  gui.Space(5);
  if (gui.Button("减速 /1.25 (可能会影响游戏逻辑)")) SlowDown(0.8f);
  gui.Space(5);
  if (gui.Button("重置速度(可能会影响游戏逻辑)")) ResetSpeed();
  gui.Space(10);
}
