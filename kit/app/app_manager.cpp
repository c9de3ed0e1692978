#include "kit/app/app_manager.h"

#include "engine/core/application.h"

int AppManager::GetInt(const std::string&) { return 0; }
void AppManager::ExitGame() { engine::Application::Quit(); }
std::string AppManager::GetChannelName() { return {}; }
void AppManager::LeisureGameSubject() {}
void AppManager::RequestStoreReview() {}
