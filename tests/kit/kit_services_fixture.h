#pragma once
// The kit's services per test: a clean kit (temporary data folder, stored settings), the UI
// on a 1280x720 screen, no SDK class registered and every facade without its handler.
// Clicks go through the real input path: a press and release at a button's screen centre.
#include <gtest/gtest.h>

#include "engine/android/android_bridge.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"
#include "kit/ads/ads_manager.h"
#include "kit/analytics/analytics_manager.h"
#include "kit/app/app_manager.h"
#include "kit/core/gm_manager.h"
#include "kit/core/lumakit_manager.h"
#include "kit/notifications/android_notification_sender.h"
#include "kit/notifications/local_notification_service.h"
#include "kit/time/time_manager.h"
#include "kit_core/kit_fixture.h"

class KitServicesTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    ResetServices();
    engine::UiSystem::Install();
    engine::EventSystem::Reset();
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
    engine::Screen::safeAreaOverride = {};
  }
  void TearDown() override {
    ResetServices();
    engine::EventSystem::Reset();
    KitTest::TearDown();
  }
  static void ResetServices() {
    engine::AndroidBridge::ResetClasses();
    AdsManager::Reset();
    AnalyticsManager::Reset();
    AppManager::Reset();
    TimeManager::Reset();
    GMManager::Reset();
    AndroidNotificationSender::Reset();
    LocalNotificationService::Reset();
    engine::Time::timeScale = 1.f;
  }

  // A player's tap on the button as last drawn: press and release at its centre, a frame
  // each.
  static void Click(const engine::Button* button) {
    ASSERT_NE(button, nullptr);
    engine::Engine::Frame();
    ASSERT_TRUE(button->gameObject()->activeInHierarchy()) << button->gameObject()->name << " is not shown";
    const engine::Rect r = static_cast<engine::RectTransform*>(button->gameObject()->transform())->ScreenRect();
    const engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
    engine::Input::PushPointer(engine::PointerEvent::Type::Down, at);
    engine::Engine::Frame();
    engine::Input::PushPointer(engine::PointerEvent::Type::Up, at);
    engine::Engine::Frame();
  }
};
