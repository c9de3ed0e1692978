#pragma once
// App services facade. With no app handler installed remote values are absent (0) and
// exiting the game quits the application.
#include <string>

class AppManager {
 public:
  static bool HasHandler() { return false; }
  // A remote integer by name; 0 when there is none.
  static int GetInt(const std::string& name);
  static void ExitGame();
  // The distribution channel's name; empty without a handler.
  static std::string GetChannelName();
  // Shows the platform's casual-games area; nothing without a handler.
  static void LeisureGameSubject();
  // Asks the platform for an in-app store review; nothing without a handler.
  static void RequestStoreReview();
};
