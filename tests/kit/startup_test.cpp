// The kit's start-up order and the debug sections its managers register.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "kit/ads/ads_orvex_android_handler.h"
#include "kit/analytics/analytics_orvex_android_handler.h"
#include "kit/app/app_orvex_android_handler.h"
#include "kit_services_fixture.h"

namespace {

class StartupTest : public KitServicesTest {};

// Turns a draw into a flat list of strings, one per call and in call order, so a whole panel can
// be compared with a plain vector. It also plays the user: the button whose caption equals `click`
// reports a press while it is being drawn.
class RecordingGui : public GMGui {
 public:
  std::vector<std::string> items;
  std::string click;  // the button clicked on this layout
  void Space(float pixels) override { items.push_back("space " + std::to_string(static_cast<int>(pixels))); }
  void Label(const std::string& text) override { items.push_back("label " + text); }
  bool Button(const std::string& text) override {
    // Recorded before the comparison, so a button shows up in the list whether or not it is
    // pressed.
    items.push_back("button " + text);
    return text == click;
  }
};

TEST_F(StartupTest, InitBringsTheKitUpInItsFixedOrder) {
  std::vector<std::string> order;
  // `rfind(prefix, 0) == 0` is a starts-with test; other log lines are skipped and the rest of a
  // matching line is the step's name. The listener writes to a local vector, so it has to be
  // removed before this test returns.
  const int listener = engine::Debug::AddListener([&](engine::LogType, const std::string& line) {
    const std::string prefix = "[Lumakit] Init: ";
    if (line.rfind(prefix, 0) == 0) order.push_back(line.substr(prefix.size()));
  });
  std::vector<std::string> hooksRun;
  LumakitManager::hooks.localization = [&] { hooksRun.push_back("localization"); };
  LumakitManager::hooks.audio = [&] { hooksRun.push_back("audio"); };
  LumakitManager::hooks.pages = [&] { hooksRun.push_back("pages"); };
  // Set away from 60 so that the value checked below can only come from `Init`.
  engine::Application::targetFrameRate = -1;
  LumakitManager::SetIsInitialized(false);

  LumakitManager::Init();
  engine::Debug::RemoveListener(listener);
  // The hooks are static and hold references to `hooksRun`; left in place, a later `Init` would
  // write to a vector that no longer exists.
  LumakitManager::hooks = {};

  EXPECT_EQ(order, (std::vector<std::string>{"localization", "target frame rate 60", "debug panel", "time manager",
                                             "audio", "notifications", "tweens", "app services", "analytics", "ads",
                                             "pages"}));
  EXPECT_EQ(hooksRun, (std::vector<std::string>{"localization", "audio", "pages"}));
  EXPECT_EQ(engine::Application::targetFrameRate, 60);
  EXPECT_TRUE(LumakitManager::IsInitialized());
  EXPECT_EQ(AdsManager::Handler(), AdsOrvexAndroidHandler::Instance());
  EXPECT_EQ(AnalyticsManager::Handler(), AnalyticsOrvexAndroidHandler::Instance());
  EXPECT_EQ(AppManager::Handler(), AppOrvexAndroidHandler::Instance());
  EXPECT_EQ(AndroidNotificationSender::notificationInfos.size(), 2u);
  // The shipped build enables the debug panel: language, time and ads have their sections.
  EXPECT_EQ(GMManager::SectionCount(), 3u);
}

TEST_F(StartupTest, DebugSectionsDrawTheirControlsAndFlipTheirSwitches) {
  LumakitManager::Init();
  RecordingGui gui;
  gui.click = "开/关 所有广告";
  GMManager::DrawInstruct(gui);
  EXPECT_TRUE(AdsManager::HideAllAds());
  // In the order of start-up: the language first, then the time manager.
  const std::vector<std::string> first = {"space 10",
                                         "button 切换英文",
                                         "button 切换中文(简体)",
                                         "button 切换中文(繁体)",
                                         "space 10",
                                         "label TimeScale:  1",
                                         "space 5",
                                         "button 加速 x1.25 (可能会影响游戏逻辑)",
                                         "space 5",
                                         "button 减速 /1.25 (可能会影响游戏逻辑)",
                                         "space 5",
                                         "button 重置速度(可能会影响游戏逻辑)",
                                         "space 10"};
  // Guards the iterator arithmetic below: with fewer than 13 items, `begin() + 13` would run past
  // the end.
  ASSERT_GE(gui.items.size(), first.size());
  EXPECT_EQ(std::vector<std::string>(gui.items.begin(), gui.items.begin() + static_cast<long>(first.size())), first);
  gui.items.clear();
  gui.click = "加速 x1.25 (可能会影响游戏逻辑)";
  LumakitManager::Init();  // a second start-up draws each section once all the same
  EXPECT_EQ(GMManager::SectionCount(), 3u);
  GMManager::DrawInstruct(gui);
  // One press takes the scale from 1 to 1.25. A section drawn twice would get the same press twice
  // in one draw.
  EXPECT_FLOAT_EQ(TimeManager::TimeScale, 1.25f);
  // The switch flipped in the first draw still holds after the second `Init`. Only its presence is
  // checked, not its place in the list.
  EXPECT_NE(std::find(gui.items.begin(), gui.items.end(), "label 去除所有广告: True"), gui.items.end());
}

}  // namespace
