/*
 * Forwards app-service questions and requests to the installed handler, and supplies a neutral
 * answer when there is none: empty text, zero or false. Callers therefore need no null checks of
 * their own, but cannot tell a missing handler from a real answer of that value. The store-review
 * flag is separate, kept in GameSettingsPrefs and readable without a handler.
 */
#include "kit/app/app_manager.h"

#include "engine/core/application.h"
#include "engine/core/static_resets.h"
#include "kit/app/app_orvex_android_handler.h"
#include "kit/core/game_settings_prefs.h"

UNPARK_STATIC_RESET(AppManager, &AppManager::Reset);

void AppManager::Init() {
  AppOrvexAndroidHandler* handler = AppOrvexAndroidHandler::Instance();
  // The handler is its own owner, so destroying its object brings back the neutral answers.
  SetHandler(handler, handler);
  if (handler) handler->Init();
}

void AppManager::SetHandler(IAppHandler* handler, engine::Object* owner) { appHandler.Set(handler, owner); }

IAppHandler* AppManager::Handler() { return appHandler.Get(); }

// Clears the handler only; the stored review flag stays.
void AppManager::Reset() { SetHandler(nullptr); }

bool AppManager::IsStoreReviewed() { return GameSettingsPrefs::GetBool(GameSettingsKey::IsStoreReviewed, false); }
void AppManager::SetIsStoreReviewed(bool value) { GameSettingsPrefs::SetBool(GameSettingsKey::IsStoreReviewed, value); }

std::string AppManager::GetAppName() {
  IAppHandler* h = Handler();
  return h ? h->GetAppName() : std::string();
}
std::string AppManager::GetChannelName() {
  IAppHandler* h = Handler();
  return h ? h->GetChannelName() : std::string();
}
// Quits the engine directly only when no handler is installed. Otherwise leaving is entirely up to
// the handler, and AppDummyHandler, for one, does nothing.
void AppManager::ExitGame() {
  if (IAppHandler* h = Handler()) h->ExitGame();
  else engine::Application::Quit();
}
void AppManager::RequestStoreReview() {
  // The flag is only read here; SetIsStoreReviewed is what writes it.
  if (IsStoreReviewed()) return;
  if (IAppHandler* h = Handler()) h->RequestStoreReview();
}
void AppManager::LeisureGameSubject() {
  if (IAppHandler* h = Handler()) h->LeisureGameSubject();
}
void AppManager::ShowUserProtocol() {
  if (IAppHandler* h = Handler()) h->ShowUserProtocol();
}
void AppManager::ShowPrivacyPolicy() {
  if (IAppHandler* h = Handler()) h->ShowPrivacyPolicy();
}
// Without a handler a switch reads as off, whereas AppDummyHandler reports every switch as on.
bool AppManager::GetSwitchState(const std::string& switchType) {
  IAppHandler* h = Handler();
  return h && h->GetSwitchState(switchType);
}
std::string AppManager::GetString(const std::string& key) {
  IAppHandler* h = Handler();
  return h ? h->GetString(key) : std::string();
}
int AppManager::GetInt(const std::string& key) {
  IAppHandler* h = Handler();
  return h ? h->GetInt(key) : 0;
}
float AppManager::GetFloat(const std::string& key) {
  IAppHandler* h = Handler();
  return h ? h->GetFloat(key) : 0.f;
}
bool AppManager::GetBool(const std::string& key) {
  IAppHandler* h = Handler();
  return h && h->GetBool(key);
}
