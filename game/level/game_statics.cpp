#include "game/level/game_statics.h"

#include "data/config_manager.h"
#include "data/kinds.h"
#include "game/board/tutorial_controller.h"
#include "game/board/ui_touch_handler.h"
#include "game/level/camera_controller.h"
#include "game/level/environment_controller.h"
#include "game/level/game_controller.h"
#include "game/level/level_controller.h"
#include "game/level/level_objects_spawner.h"
#include "game/level/level_pool_handler.h"
#include "game/progress/record_manager.h"
#include "game/progress/time_controller.h"
#include "game/ui/audio/game_audio_controller.h"
#include "game/ui/pages/emoji_page/emoji_page.h"
#include "game/ui/pages/fly_coin_page/fly_coin.h"
#include "game/ui/pages/fly_coin_page/fly_coin_page.h"
#include "game/ui/pages/page_links.h"
#include "game/ui/ui_manager.h"
#include "game/ui/scenes/scenes_manager.h"
#include "game/ui/scenes/ui_controller.h"
#include "kit/ads/ads_manager.h"
#include "kit/analytics/analytics_manager.h"
#include "kit/app/app_manager.h"

void ResetGameStatics() {
  GameController::Reset();
  LevelController::Reset();
  LevelObjectsSpawner::Reset();
  LevelPoolHandler::Reset();
  UIManager::Reset();
  ConfigManager::Reset();
  RecordManager::Reset();
  TimeController::Reset();
  UITouchHandler::Reset();
  TutorialController::Reset();
  AdsManager::Reset();
  EnvironmentController::Reset();
  CameraController::Reset();
  MovableObject::Reset();
  EmojiPage::Reset();
  FlyCoinPage::Reset();
  FlyCoin::Reset();
  page_links::Reset();
  GameAudioController::Reset();
  UIController::Reset();
  ScenesManager::Reset();
  AnalyticsManager::Reset();
  AppManager::Reset();
}
