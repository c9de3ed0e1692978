// The two daily reminders: their fire times by the hour of the start, the texts picked
// from the configuration, the schedule file, and regaining focus.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "kit/notifications/notification_sender.h"
#include "kit/notifications/notifications_config.h"
#include "kit/notifications/notifications_manager.h"
#include "kit_services_fixture.h"

namespace {

// Fire times depend on the clock NotificationSender::Now, which a test replaces before it calls
// NotificationsManager::Init. Init then reads the registered items and fills
// LocalNotificationService, whose lists the tests inspect.
class NotificationsTest : public KitServicesTest {
 protected:
  // Now is static and outlives the test, so the real clock is put back here; otherwise the next
  // suite would run on a frozen time.
  void TearDown() override {
    NotificationSender::Now = [] { return std::chrono::system_clock::now(); };
    KitServicesTest::TearDown();
  }
  // A fixed day; the times below are local times on it.
  static DateTime Day() { return std::chrono::system_clock::from_time_t(1798113600); }  // 2026-12-24 12:00 UTC
  // Day 0 is the 24th and day 1 the day after. Expected values go through the same local-time
  // conversion as the code under test.
  static DateTime At(int day, int h, int m = 0, int s = 0) { return LocalDayAt(Day(), day, h, m, s); }
  // The time is captured by value, so the clock stands still until the next StartAt, even while
  // RunSeconds advances the engine.
  static void StartAt(DateTime now) {
    NotificationSender::Now = [now] { return now; };
  }
  // Hands the configuration over to Resources under the platform folder's name. It has to be
  // registered before Init, which picks the texts.
  void UseItems(const std::vector<NotificationItem>& items) {
    auto config = std::make_unique<NotificationsConfig>();
    config->NotificationItems = items;
    engine::Resources::RegisterAsset("OrvexAndroid/NotificationsConfig", std::move(config));
  }
  // Keeps the order of the schedule, so comparing the result with a list checks the order as well
  // as the times.
  static std::vector<DateTime> FireTimes() {
    std::vector<DateTime> out;
    for (const auto& n : LocalNotificationService::Scheduled()) out.push_back(n.fireTime);
    return out;
  }
};

// A reminder moves to tomorrow as soon as its hour is reached, not only once it is past: a start
// at exactly 11:00:00 gives tomorrow 11:00 and today 18:00.
TEST_F(NotificationsTest, RemindersAreTodayWhileTheirHourIsAheadAndTomorrowOtherwise) {
  struct Case {
    const char* name;
    DateTime start;
    std::vector<DateTime> fire;
  };
  // The 11:00 reminder stays first in the list even when it fires after the other one, as in the
  // noon case.
  const std::vector<Case> cases = {
      {"10:30", At(0, 10, 30), {At(0, 11), At(0, 18)}},
      {"12:00", At(0, 12), {At(1, 11), At(0, 18)}},
      {"exactly 11:00:00", At(0, 11), {At(1, 11), At(0, 18)}},
      {"20:00", At(0, 20), {At(1, 11), At(1, 18)}},
  };
  UseItems({{"T", "D"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a reset sender, and the clock is set before Init because the fire
    // times are worked out from it.
    AndroidNotificationSender::Reset();
    StartAt(c.start);
    NotificationsManager::Init();
    EXPECT_EQ(FireTimes(), c.fire);
  }
}

TEST_F(NotificationsTest, TextsComeFromTheConfigurationAndTheScheduleFileShowsThem) {
  // With a single item the random pick has one possible outcome, so both titles are known.
  UseItems({{"Only", "One"}});
  StartAt(At(0, 9));
  NotificationsManager::Init();
  ASSERT_EQ(LocalNotificationService::Scheduled().size(), 2u);
  for (const auto& n : LocalNotificationService::Scheduled()) EXPECT_EQ(n.title, "Only");
  // The file lies in the test's own data folder and lists the reminders in schedule order; the
  // second one carries badge 2.
  std::ifstream in(dir / "notifications.json");
  const nlohmann::json file = nlohmann::json::parse(in);
  EXPECT_EQ(file["channel"]["id"], "channel_id");
  ASSERT_EQ(file["notifications"].size(), 2u);
  EXPECT_EQ(file["notifications"][0]["fireTime"], "2026-12-24 11:00:00");
  EXPECT_EQ(file["notifications"][1]["fireTime"], "2026-12-24 18:00:00");
  EXPECT_EQ(file["notifications"][1]["badge"], 2);

  // With several items, any may be picked, the last included.
  AndroidNotificationSender::Reset();
  UseItems({{"A", ""}, {"B", ""}, {"C", ""}});
  std::set<std::string> picked;
  // Forty starts with two reminders each give 80 titles. If picks are even and independent, a
  // given item is missed with chance (2/3)^80, about 1 in 10^14, so the check does not depend on
  // luck in practice.
  for (int i = 0; i < 40; ++i) {
    AndroidNotificationSender::Reset();
    NotificationsManager::Init();
    for (const auto& n : LocalNotificationService::Scheduled()) picked.insert(n.title);
  }
  EXPECT_EQ(picked, (std::set<std::string>{"A", "B", "C"}));
}

TEST_F(NotificationsTest, AnEmptyConfigurationSchedulesNothingAndMakesNoChannel) {
  UseItems({});
  NotificationsManager::Init();
  EXPECT_TRUE(LocalNotificationService::Scheduled().empty());
  EXPECT_FALSE(LocalNotificationService::Channel().has_value());
  // With no items the sender itself is left uninitialized, not merely without reminders.
  EXPECT_FALSE(AndroidNotificationSender::isInitialized);
}

TEST_F(NotificationsTest, RegainingFocusSendsTheSameTwoAgainAndNeverOneWhoseHourPassed) {
  UseItems({{"T", "D"}});
  StartAt(At(0, 10, 30));
  NotificationsManager::Init();
  auto* sender = engine::FindObjectOfType<NotificationSender>();
  ASSERT_NE(sender, nullptr);
  // Scheduling on top of the old entries would leave six after two focus events; two entries with
  // ids 1 and 2 show that they are replaced.
  for (int i = 0; i < 2; ++i) engine::Application::NotifyFocus(true);
  ASSERT_EQ(LocalNotificationService::Scheduled().size(), 2u);
  EXPECT_EQ(LocalNotificationService::Scheduled()[0].id, 1);
  EXPECT_EQ(LocalNotificationService::Scheduled()[1].id, 2);
  EXPECT_EQ(FireTimes(), (std::vector<DateTime>{At(0, 11), At(0, 18)}));

  // Back at noon: the 11:00 reminder recorded for "today" goes to tomorrow instead of
  // firing at once.
  StartAt(At(0, 12));
  engine::Application::NotifyFocus(true);
  EXPECT_EQ(FireTimes(), (std::vector<DateTime>{At(1, 11), At(0, 18)}));
  engine::Application::NotifyFocus(false);  // losing focus changes nothing
  EXPECT_EQ(FireTimes(), (std::vector<DateTime>{At(1, 11), At(0, 18)}));
}

TEST_F(NotificationsTest, AReminderFallingDueWhileTheGameRunsIsShown) {
  UseItems({{"Due", "now"}});
  StartAt(At(0, 17, 59, 59));
  NotificationsManager::Init();
  // Only engine time passes here. The clock still reads 17:59:59, one second short of the hour, so
  // nothing may be shown yet.
  engine::Engine::RunSeconds(1.2);
  EXPECT_TRUE(LocalNotificationService::Shown().empty());
  StartAt(At(0, 18, 0, 1));
  engine::Engine::RunSeconds(1.2);
  EXPECT_EQ(LocalNotificationService::Shown(), std::vector<std::string>{"Due"});
  EXPECT_EQ(LocalNotificationService::Scheduled().size(), 1u);  // tomorrow's 11:00 stays
}

}  // namespace
