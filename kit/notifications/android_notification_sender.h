#pragma once
// Owns the notification channel, the list of reminders sent this run and their ids
// (badge numbers 1, 2, ... from the last channel reset).
#include <string>
#include <vector>

#include "kit/notifications/notification_info.h"

class AndroidNotificationSender {
 public:
  static inline bool isInitialized = false;
  static inline int notificationId = 1;
  static inline std::vector<NotificationInfo> notificationInfos;

  // Once per run: the empty list, the channel reset, the "NotificationBehaviour" object
  // with its NotificationSender.
  static void Init();
  static void ResetNotificationChannel();
  // Records a reminder at the end of the list and sends it.
  static void SendNotification(const std::string& title, const std::string& text, int day, int hour, int minute,
                               int second);
  // Sends one reminder with the next id, on the channel "channel_id".
  static void SendNotification(const NotificationInfo& info);
  static void Reset();
};
