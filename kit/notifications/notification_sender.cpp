#include "kit/notifications/notification_sender.h"

#include "engine/core/time.h"
#include "kit/notifications/android_notification_sender.h"
#include "kit/notifications/local_notification_service.h"

DateTime NotificationSender::GetNotificationTime(const NotificationInfo& info) {
  const DateTime now = Now();
  const DateTime at = LocalDayAt(now, info.day, info.hour, info.minute, info.second);
  // A reminder recorded for "today" whose hour has passed since would fire the moment it
  // is sent again; it belongs to the next day instead.
  if (at <= now) return LocalDayAt(now, info.day + 1, info.hour, info.minute, info.second);
  return at;
}

void NotificationSender::OnApplicationFocus(bool focus) {
  if (!focus) return;
  if (!AndroidNotificationSender::isInitialized || AndroidNotificationSender::notificationInfos.empty()) return;
  AndroidNotificationSender::ResetNotificationChannel();
  for (const NotificationInfo& info : AndroidNotificationSender::notificationInfos)
    AndroidNotificationSender::SendNotification(info);
}

void NotificationSender::Update() {
  if (engine::Time::realtimeSinceStartup < nextCheck_) return;
  nextCheck_ = engine::Time::realtimeSinceStartup + 1.0;
  LocalNotificationService::ShowDue(Now());
}
