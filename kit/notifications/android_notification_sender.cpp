/*
 * Turns recorded reminders into scheduled notifications with running ids. The first send triggers
 * Init, which resets the channel and creates the lasting object whose NotificationSender replays
 * notificationInfos when focus returns. That replay uses the single-argument SendNotification,
 * which schedules without recording, so the list does not grow.
 */
#include "kit/notifications/android_notification_sender.h"

#include "engine/core/game_object.h"
#include "kit/notifications/local_notification_service.h"
#include "kit/notifications/notification_sender.h"

void AndroidNotificationSender::Init() {
  if (isInitialized) return;
  notificationInfos.clear();
  ResetNotificationChannel();
  engine::GameObject* go = engine::GameObject::Create("NotificationBehaviour");
  go->AddComponent<NotificationSender>();
  engine::GameObject::DontDestroyOnLoad(go);
  isInitialized = true;
}

void AndroidNotificationSender::ResetNotificationChannel() {
  notificationId = 1;
  LocalNotificationService::CancelAll();
  LocalNotificationService::RegisterChannel(NotificationChannel{});
}

void AndroidNotificationSender::SendNotification(const std::string& title, const std::string& text, int day, int hour,
                                                 int minute, int second) {
  // Must come before the push: the first Init clears the list and would drop a reminder already
  // recorded.
  Init();
  notificationInfos.push_back({title, text, day, hour, minute, second});
  SendNotification(notificationInfos.back());
}

void AndroidNotificationSender::SendNotification(const NotificationInfo& info) {
  // Takes the current id, then advances it, so the first reminder after a channel reset gets 1.
  const int id = notificationId++;
  LocalNotificationService::Schedule({id, info.title, info.text, NotificationSender::GetNotificationTime(info),
                                      NotificationChannel{}.id});
}

// Clears only the sender's own state; LocalNotificationService has its own Reset.
void AndroidNotificationSender::Reset() {
  isInitialized = false;
  notificationId = 1;
  notificationInfos.clear();
}
