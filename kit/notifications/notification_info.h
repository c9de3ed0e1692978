#pragma once
// The records of local notifications: an authored text pair, one scheduled reminder,
// and the channel every reminder is sent on.
#include <string>

struct NotificationItem {
  std::string Title;
  std::string Desc;
};

// A reminder as recorded: `day` days after today at hour:minute:second (local time).
struct NotificationInfo {
  std::string title;
  std::string text;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

struct NotificationChannel {
  std::string id = "channel_id";
  std::string name = "Default Channel";
  std::string description = "Generic notifications";
  int importance = 4;  // high
  bool canBypassDnd = false;
  bool canShowBadge = true;
  bool enableLights = true;
  bool enableVibration = false;
  std::string lockScreenVisibility = "Public";
};
