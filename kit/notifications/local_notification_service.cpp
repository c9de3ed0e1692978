/*
 * Keeps one channel and a list of pending notifications in static storage and mirrors them to a
 * JSON file when they are changed, except by Reset. ShowDue logs the entries whose time has come,
 * passes them to libnotify unless the run is headless, and drops them from the list. No timer runs
 * here, so a notification appears only when someone calls ShowDue. The two clock helpers turn a
 * day offset and a local time into a moment, and a moment into text.
 */
#include "kit/notifications/local_notification_service.h"

#include <libnotify/notify.h>

#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/platform/file_store.h"
#include "engine/core/log.h"

using engine::Debug;
using engine::Str;

DateTime LocalDayAt(DateTime now, int day, int hour, int minute, int second) {
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // mktime normalises days past the end of the month: on 30 December, day = 3 gives 33, which
  // becomes 2 January. Counting calendar days instead of 24-hour spans keeps the hour right across
  // a clock change.
  local.tm_mday += day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;  // whatever applies on that date
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

std::string LocalTimeText(DateTime t) {
  const std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm local{};
  localtime_r(&tt, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

namespace {
// A desktop notification through the session's notification daemon; false when there is
// none (no session bus, headless machines).
bool ShowOnDesktop(const std::string& title, const std::string& text) {
  // A static local is initialised once, so notify_init runs at the first notification and its
  // result, failure included, holds for the rest of the run.
  static bool ready = notify_init(engine::Application::productName.c_str());
  if (!ready) return false;
  NotifyNotification* n = notify_notification_new(title.c_str(), text.c_str(), nullptr);
  // GLib requires the error pointer to be null before the call; if it is set afterwards, this
  // function has to free it.
  GError* error = nullptr;
  const bool shown = notify_notification_show(n, &error);
  if (error) {
    Debug::LogWarning(Str("Notifications: the desktop did not show the notification: ", error->message));
    g_error_free(error);
  }
  // The object from notify_notification_new belongs to this function; without the unref each
  // notification would leak.
  g_object_unref(G_OBJECT(n));
  return shown;
}
}  // namespace

void LocalNotificationService::CancelAll() {
  // The channel stays registered; only Reset clears it.
  scheduled_.clear();
  WriteSchedule();
}

void LocalNotificationService::RegisterChannel(const NotificationChannel& channel) {
  channel_ = channel;
  WriteSchedule();
}

void LocalNotificationService::Schedule(const ScheduledNotification& notification) {
  // Ids are not compared, so scheduling the same id twice keeps both entries.
  scheduled_.push_back(notification);
  WriteSchedule();
}

void LocalNotificationService::ShowDue(DateTime now) {
  auto due = [now](const ScheduledNotification& n) { return n.fireTime <= now; };
  // Returns early so that regular polling does not rewrite the file when nothing has changed.
  if (std::none_of(scheduled_.begin(), scheduled_.end(), due)) return;
  for (const ScheduledNotification& n : scheduled_) {
    if (!due(n)) continue;
    Debug::Log(Str("Notification: ", n.title, ": ", n.text));
    if (!engine::Application::isHeadless) ShowOnDesktop(n.title, n.text);
    // Recorded whether or not the desktop displayed it, and the entry is dropped either way, so a
    // failed display is not tried again.
    shown_.push_back(n.title);
  }
  // `due` captured `now` by value, so this removes exactly the entries handled in the loop.
  scheduled_.erase(std::remove_if(scheduled_.begin(), scheduled_.end(), due), scheduled_.end());
  WriteSchedule();
}

// Clears memory only: the file keeps its last contents until the next change writes it.
void LocalNotificationService::Reset() {
  scheduled_.clear();
  channel_.reset();
  shown_.clear();
}

void LocalNotificationService::WriteSchedule() {
  const std::string& dir = engine::Application::persistentDataPath();
  if (dir.empty()) return;
  // The ordered variant keeps insertion order, so the channel comes first in the file.
  nlohmann::ordered_json j;
  if (channel_) {
    j["channel"] = {{"id", channel_->id},
                    {"name", channel_->name},
                    {"description", channel_->description},
                    {"importance", channel_->importance},
                    {"canBypassDnd", channel_->canBypassDnd},
                    {"canShowBadge", channel_->canShowBadge},
                    {"enableLights", channel_->enableLights},
                    {"enableVibration", channel_->enableVibration},
                    {"lockScreenVisibility", channel_->lockScreenVisibility}};
  }
  // Set before the loop so that an empty schedule is written as [] and the key is not left out.
  j["notifications"] = nlohmann::ordered_json::array();
  for (const ScheduledNotification& n : scheduled_)
    j["notifications"].push_back({{"id", n.id},
                                  {"badge", n.id},
                                  {"fireTime", LocalTimeText(n.fireTime)},
                                  {"title", n.title},
                                  {"text", n.text},
                                  {"channel", n.channelId}});
  const std::string path = dir + "/" + kScheduleFile;
  // A failure is reported by the writer, once per file and kind.
  engine::WriteFileAtomic(path, j.dump(2) + "\n");
}
