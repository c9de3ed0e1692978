#pragma once
// What the device and the store provide: the app's name and store channel, remote
// switches and values, leaving the app, the store-review prompt, the user agreement and
// privacy pages, the store's leisure-games page. Every operation forwards to the
// installed IAppHandler. Before Init (no handler): remote values answer their type's
// default, and ExitGame still quits the application.
#include <string>

#include "engine/core/object.h"
#include "kit/core/installed_handler.h"
#include "kit/app/i_app_handler.h"

class AppManager {
 public:
  // Installs the Android handler and calls its Init.
  static void Init();
  static void SetHandler(IAppHandler* handler, engine::Object* owner = nullptr);
  static IAppHandler* Handler();
  static bool HasHandler() { return Handler() != nullptr; }
  static void Reset();

  // True once the player went to the store from the review prompt (stored "IsStoreReviewed").
  static bool IsStoreReviewed();
  static void SetIsStoreReviewed(bool value);

  static std::string GetAppName();
  static std::string GetChannelName();
  static void ExitGame();
  // Nothing once the store was reviewed.
  static void RequestStoreReview();
  static void LeisureGameSubject();
  static void ShowUserProtocol();
  static void ShowPrivacyPolicy();
  static bool GetSwitchState(const std::string& switchType);
  static std::string GetString(const std::string& key);
  static int GetInt(const std::string& key);
  static float GetFloat(const std::string& key);
  static bool GetBool(const std::string& key);

 private:
  static inline InstalledHandler<IAppHandler> appHandler;
};
