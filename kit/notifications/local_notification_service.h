#pragma once
// The platform's local-notification service as the kit uses it: cancel everything, register
// a channel, schedule a notification. The desktop stand-in keeps the schedule in
// "notifications.json" of the data folder (rewritten whenever it changes, so it always
// shows what is scheduled) and shows a notification that falls due while the game runs on
// the desktop (libnotify), or as a log line in headless runs.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "kit/core/date_time.h"
#include "kit/notifications/notification_info.h"

struct ScheduledNotification {
  int id = 0;  // also the badge number
  std::string title;
  std::string text;
  DateTime fireTime;
  std::string channelId;
};

class LocalNotificationService {
 public:
  static constexpr const char* kScheduleFile = "notifications.json";

  static void CancelAll();
  static void RegisterChannel(const NotificationChannel& channel);
  static void Schedule(const ScheduledNotification& notification);
  // Shows (and drops from the schedule) every notification due at `now`.
  static void ShowDue(DateTime now);

  static const std::vector<ScheduledNotification>& Scheduled() { return scheduled_; }
  static const std::optional<NotificationChannel>& Channel() { return channel_; }
  static std::vector<std::string> Shown() { return shown_; }
  static void Reset();

 private:
  static void WriteSchedule();
  static inline std::vector<ScheduledNotification> scheduled_;
  static inline std::optional<NotificationChannel> channel_;
  static inline std::vector<std::string> shown_;  // titles shown this run
};

// Local wall-clock helpers: `day` days after the date of `now` at hour:minute:second.
DateTime LocalDayAt(DateTime now, int day, int hour, int minute, int second);
std::string LocalTimeText(DateTime t);  // "2026-12-24 11:00:00"
