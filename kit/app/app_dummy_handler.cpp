/*
 * Answers app requests without a native SDK, using the engine's Application for names and web
 * pages and the game's own RateCanvas for the review prompt.
 */
#include "kit/app/app_dummy_handler.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "kit/app/app_manager.h"
#include "kit/app/rate_canvas.h"

std::string AppDummyHandler::GetAppName() { return engine::Application::productName; }

std::string AppDummyHandler::GetChannelName() {
  switch (engine::Application::platform) {
    case engine::RuntimePlatform::Android: return "Android";
    case engine::RuntimePlatform::LinuxEditor: return "LinuxEditor";
    case engine::RuntimePlatform::LinuxPlayer: break;
  }
  // Also covers a platform value outside the listed ones.
  return "LinuxPlayer";
}

void AppDummyHandler::RequestStoreReview() {
  // The flag is set in the callback, so calling Open does not in itself count as a review.
  RateCanvas::Open([] { AppManager::SetIsStoreReviewed(true); });
}

void AppDummyHandler::LeisureGameSubject() { engine::Debug::Log("LeisureGameSubject"); }
// The path starts with a slash, so `website` must not end with one.
void AppDummyHandler::ShowUserProtocol() { engine::Application::OpenURL(website + "/service/korrin/contract.html"); }
void AppDummyHandler::ShowPrivacyPolicy() { engine::Application::OpenURL(website + "/service/korrin/privacy.html"); }
