#pragma once
// The development app-services handler: answers locally. Switches and bools are on, other
// remote values empty or 0; the review prompt opens without asking a switch; the
// agreement and privacy pages open on the maker's web site in the browser.
#include "kit/app/i_app_handler.h"
#include "kit/core/singleton.h"

class AppDummyHandler : public Singleton<AppDummyHandler>, public IAppHandler {
 public:
  // The maker's web site, in front of the pages' paths.
  static inline std::string website = "https://www.talvine.com";

  void Init() override {}
  std::string GetAppName() override;
  std::string GetChannelName() override;
  void ExitGame() override {}
  void RequestStoreReview() override;
  void LeisureGameSubject() override;
  void ShowUserProtocol() override;
  void ShowPrivacyPolicy() override;
  bool GetSwitchState(const std::string&) override { return true; }
  std::string GetString(const std::string&) override { return {}; }
  int GetInt(const std::string&) override { return 0; }
  float GetFloat(const std::string&) override { return 0.f; }
  bool GetBool(const std::string&) override { return true; }
};
