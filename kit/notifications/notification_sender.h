#pragma once
// Lives for the whole run (scene object "NotificationBehaviour"): when the app regains
// focus it resets the channel and sends every recorded reminder again, and while the game
// runs it shows reminders that fall due (checked once a second of real time).
#include <functional>

#include "engine/core/component.h"
#include "kit/core/date_time.h"
#include "kit/notifications/notification_info.h"

class NotificationSender : public engine::MonoBehaviour {
 public:
  // The wall clock; tests set a fixed one.
  static inline std::function<DateTime()> Now = [] { return std::chrono::system_clock::now(); };

  // Today's date at the info's time, plus its `day` days.
  static DateTime GetNotificationTime(const NotificationInfo& info);

  void OnApplicationFocus(bool focus) override;
  void Update() override;

 private:
  double nextCheck_ = 0.0;
};
