/*
 * Picks texts from the configured list and hands two reminders to AndroidNotificationSender, which
 * records and schedules them. Without a config, or with an empty list, Init sends nothing.
 */
#include "kit/notifications/notifications_manager.h"

#include <chrono>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "kit/core/resources_manager.h"
#include "kit/notifications/android_notification_sender.h"
#include "kit/notifications/local_notification_service.h"
#include "kit/notifications/notification_sender.h"
#include "kit/notifications/notifications_config.h"

void NotificationsManager::Init() {
  const NotificationsConfig* config = ResourcesManager::GetAsset<NotificationsConfig>();
  if (!config) return;
  const std::vector<NotificationItem>& items = config->ItemsFor(languageName ? languageName() : std::string());
  if (items.empty()) return;
  const int count = static_cast<int>(items.size());
  // The index is not checked, so this relies on Range(0, count) staying below count. The second
  // pick is independent and may give the same text again.
  const NotificationItem& a = items[static_cast<size_t>(engine::Random::Range(0, count))];
  SendNotificationAtHour(a.Title, a.Desc, 11);
  const NotificationItem& b = items[static_cast<size_t>(engine::Random::Range(0, count))];
  SendNotificationAtHour(b.Title, b.Desc, 18);
}

void NotificationsManager::SendNotificationAtHour(const std::string& title, const std::string& text, int hour) {
  const DateTime now = NotificationSender::Now();
  const DateTime target = LocalDayAt(now, 0, hour, 0, 0);
  // At 12:30, 11:00 lies behind and gets 1, while 18:00 gets 0. At exactly 11:00:00 the difference
  // is zero, which also counts as passed.
  const int dayDelay = target - now <= DateTime::duration::zero() ? 1 : 0;
  engine::Debug::Log(engine::Str(" SendNotificationAtHour : title:", title, ", text:", text, ", dayDelay:", dayDelay,
                                 ", hour:", hour, ", "));
  AndroidNotificationSender::SendNotification(title, text, dayDelay, hour, 0, 0);
}
