/*
 * Starts the kit's services one after another, logging each by name, and marks the kit initialized
 * only at the end. The order matters: the debug panel is set up before the time manager, which may
 * add its section there. Optional hooks run inside their step, after the kit's own part.
 */
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "kit/ads/ads_manager.h"
#include "kit/analytics/analytics_manager.h"
#include "kit/app/app_manager.h"
#include "kit/audio/audio_manager.h"
#include "kit/core/gm_manager.h"
#include "kit/core/lumakit_manager.h"
#include "kit/gm/gm_canvas.h"
#include "kit/localization/language_manager.h"
#include "kit/localization/localization_package.h"
#include "kit/notifications/notifications_manager.h"
#include "kit/time/time_manager.h"
#include "kit/tween/tween_manager.h"

namespace {
// Logs before running, so the last name in the log is the step that was under way. An empty
// function is skipped, which lets the pages hook be passed unchecked.
void Step(const char* name, const std::function<void()>& run) {
  engine::Debug::Log(std::string("[Lumakit] Init: ") + name);
  if (run) run();
}
}  // namespace

void LumakitManager::InitTweens() { TweenManager::Init(kFrameTweens, kPhysicsTweens, kLateTweens, systemLogs); }

void LumakitManager::Init() {
  Step("localization", [] {
    LanguageManager::Init();
    if (hooks.localization) hooks.localization();
  });
  Step("target frame rate 60", [] { engine::Application::targetFrameRate = 60; });
  Step("debug panel", [] {
    GMCanvas::RegisterTemplate();
    GMManager::Init();
  });
  Step("time manager", [] { TimeManager::Init(); });
  Step("audio", [] {
    AudioManager::Init();
    if (hooks.audio) hooks.audio();
  });
  Step("notifications", [] {
    // Looks the language up at each call, so a later change is seen.
    NotificationsManager::languageName = [] { return LocalizationPackage::CurrentLanguage(); };
    NotificationsManager::Init();
  });
  Step("tweens", [] { InitTweens(); });
  Step("app services", [] { AppManager::Init(); });
  Step("analytics", [] { AnalyticsManager::Init(); });
  Step("ads", [] { AdsManager::Init(); });
  Step("pages", hooks.pages);
  SetIsInitialized(true);
}
