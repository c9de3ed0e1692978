/*
 * Lets callers use app identity, exit, review, policy pages and keyed settings without knowing the
 * platform behind them. Every operation is pure virtual, so a concrete back end must supply them
 * all, even those it has no use for.
 */
#pragma once
// An app-services back end behind AppManager.
#include <string>

class IAppHandler {
 public:
  virtual ~IAppHandler() = default;
  virtual void Init() = 0;
  virtual std::string GetAppName() = 0;
  virtual std::string GetChannelName() = 0;
  virtual void ExitGame() = 0;
  virtual void RequestStoreReview() = 0;
  virtual void LeisureGameSubject() = 0;
  virtual void ShowUserProtocol() = 0;
  virtual void ShowPrivacyPolicy() = 0;
  virtual bool GetSwitchState(const std::string& switchName) = 0;
  virtual std::string GetString(const std::string& key) = 0;
  virtual int GetInt(const std::string& key) = 0;
  virtual float GetFloat(const std::string& key) = 0;
  virtual bool GetBool(const std::string& key) = 0;
};
