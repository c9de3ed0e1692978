#pragma once
// At every start: two reminders, at 11:00 and 18:00, each today when that time is still
// ahead and tomorrow otherwise, with a title and text picked at random from the
// NotificationsConfig texts of the current language.
#include <functional>
#include <string>
#include <vector>

class NotificationsManager {
 public:
  static inline std::vector<std::string> titles, descs;  // unused, kept with the format
  // The current language's name ("English", ...); empty: the default texts.
  static inline std::function<std::string()> languageName;

  static void Init();
  static void SendNotificationAtHour(const std::string& title, const std::string& text, int hour);
};
