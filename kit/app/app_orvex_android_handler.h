#pragma once
// The app-services handler that calls the maker's native SDK ("com.talvine.MainActivity").
// The review prompt appears only while the remote switch "showMarket" is on; going to the
// market from it marks the store as reviewed. When the program quits, the SDK is told to
// exit as well.
#include <optional>

#include "engine/android/android_java_class.h"
#include "kit/app/i_app_handler.h"
#include "kit/core/singleton.h"

class AppOrvexAndroidHandler : public Singleton<AppOrvexAndroidHandler>, public IAppHandler {
 public:
  void Init() override;
  std::string GetAppName() override;
  std::string GetChannelName() override;
  void ExitGame() override;
  void RequestStoreReview() override;
  void LeisureGameSubject() override;
  void ShowUserProtocol() override;
  void ShowPrivacyPolicy() override;
  bool GetSwitchState(const std::string& switchName) override;
  std::string GetString(const std::string& key) override;
  int GetInt(const std::string& key) override;
  float GetFloat(const std::string& key) override;
  bool GetBool(const std::string& key) override;

  void OnApplicationQuit() override;

 private:
  static const engine::AndroidJavaClass& Sdk();
  static inline std::optional<engine::AndroidJavaClass> javaClass;
};
