/*
 * Forwards app-service requests to static methods of one Java class and logs most of them. Each
 * call goes through Sdk(), which keeps a single wrapper for the class in a static optional, so no
 * method depends on Init having run first. The getters fetch a value, log it and return it
 * unchanged. The review request asks a switch first and then leaves the rest to RateCanvas, which
 * gets the jump to the market as a callback.
 */
#include "kit/app/app_orvex_android_handler.h"

#include <sstream>

#include "engine/core/log.h"
#include "kit/app/app_manager.h"
#include "kit/app/rate_canvas.h"

using engine::Debug;

namespace {
constexpr const char* kSdkClass = "com.talvine.MainActivity";
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

// Builds the wrapper on first use, so a getter called before Init works too. Init rebuilds it in
// place, so use the returned reference at once rather than storing it.
const engine::AndroidJavaClass& AppOrvexAndroidHandler::Sdk() {
  if (!javaClass) javaClass.emplace(kSdkClass);
  return *javaClass;
}

void AppOrvexAndroidHandler::Init() { javaClass.emplace(kSdkClass); }

std::string AppOrvexAndroidHandler::GetAppName() {
  std::string name = Sdk().CallStatic<std::string>("GetProductName");
  Debug::Log("AppOrvexAndroidHandler GetAppName" + name);
  return name;
}

std::string AppOrvexAndroidHandler::GetChannelName() {
  std::string name = Sdk().CallStatic<std::string>("GetChannelName");
  Debug::Log("AppOrvexAndroidHandler GetChannelName " + name);
  return name;
}

void AppOrvexAndroidHandler::ExitGame() {
  Debug::Log("AppOrvexAndroidHandler ExitGame");
  Sdk().CallStatic("ExitGame");
}

void AppOrvexAndroidHandler::RequestStoreReview() {
  if (!GetSwitchState("showMarket")) return;
  // The callback runs only if the player presses the market button. It captures nothing, as Sdk()
  // is static, so it does not depend on this handler's lifetime.
  RateCanvas::Open([] {
    // Set before leaving for the market: the flag records that the player chose to go, not that a
    // review was written.
    AppManager::SetIsStoreReviewed(true);
    Debug::Log("AppOrvexAndroidHandler RequestStoreReview");
    Sdk().CallStatic("GotoMarket");
  });
}

void AppOrvexAndroidHandler::LeisureGameSubject() {
  Debug::Log("AppOrvexAndroidHandler LeisureGameSubject");
  Sdk().CallStatic("LeisureGameSubject");
}

// The SDK shows the agreement and the privacy policy on one page.
void AppOrvexAndroidHandler::ShowUserProtocol() { Sdk().CallStatic("ShowUserCenter"); }
void AppOrvexAndroidHandler::ShowPrivacyPolicy() { Sdk().CallStatic("ShowUserCenter"); }

bool AppOrvexAndroidHandler::GetSwitchState(const std::string& switchName) {
  const bool on = Sdk().CallStatic<bool>("GetSwitchState", switchName);
  Debug::Log("AppOrvexAndroidHandler GetSwitchState " + switchName + " " + TrueFalse(on));
  return on;
}

std::string AppOrvexAndroidHandler::GetString(const std::string& key) {
  std::string value = Sdk().CallStatic<std::string>("GetString", key);
  Debug::Log("AppOrvexAndroidHandler GetString " + key + " " + value);
  return value;
}

int AppOrvexAndroidHandler::GetInt(const std::string& key) {
  const int value = Sdk().CallStatic<int>("GetInt", key);
  Debug::Log("AppOrvexAndroidHandler GetInt " + key + " " + std::to_string(value));
  return value;
}

float AppOrvexAndroidHandler::GetFloat(const std::string& key) {
  const float value = Sdk().CallStatic<float>("GetFloat", key);
  std::ostringstream text;
  // A stream gives short text (0.5 logs as "0.5", where std::to_string gives "0.500000"). Only the
  // log text is rounded, not the returned value.
  text << value;
  Debug::Log("AppOrvexAndroidHandler GetFloat " + key + " " + text.str());
  return value;
}

bool AppOrvexAndroidHandler::GetBool(const std::string& key) {
  const bool value = Sdk().CallStatic<bool>("GetBool", key);
  Debug::Log("AppOrvexAndroidHandler GetBool " + key + " " + TrueFalse(value));
  return value;
}

void AppOrvexAndroidHandler::OnApplicationQuit() {
  Debug::Log("AppOrvexAndroidHandler OnApplicationQuit");
  Sdk().CallStatic("ExitGame");
}
