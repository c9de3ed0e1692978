#include "game/level/game_statics.h"

#include "data/config_manager.h"
#include "data/kinds.h"
#include "game/board/ui_touch_handler.h"
#include "game/level/camera_controller.h"
#include "game/level/environment_controller.h"
#include "game/level/game_controller.h"
#include "game/level/level_controller.h"
#include "game/level/level_objects_spawner.h"
#include "game/level/level_pool_handler.h"
#include "game/level/record_manager.h"
#include "game/ui/effects/emoji_page.h"
#include "game/ui/ui_manager.h"
#include "kit/ads/ads_manager.h"

void ResetGameStatics() {
  GameController::Reset();
  LevelController::Reset();
  LevelObjectsSpawner::Reset();
  LevelPoolHandler::Reset();
  UIManager::Reset();
  ConfigManager::Reset();
  RecordManager::Data = RecordData{};
  RecordManager::Initted = false;
  UITouchHandler::Enabled = false;
  UITouchHandler::CanReplay = false;
  AdsManager::IsRewardVideoPlayed = false;
  AdsManager::interstitialRequests = 0;
  AdsManager::lastInterstitialKey.clear();
  EnvironmentController::EndPos = {};
  CameraController::instance = nullptr;
  CameraController::MainCamera = nullptr;
  MovableObject::templateLookup = nullptr;
  for (int& n : EmojiPage::shown) n = 0;
}
