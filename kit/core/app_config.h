#pragma once
// The app's identity for the kit (resource "OrvexAndroid/AppConfig"): names, splash
// pictures, links, service ids and the age-appropriateness notice. Absent fields keep the
// values below, which are those of a new asset. Many fields belong to the asset format
// shared by every platform variant and are not read by this one.
//
// Pictures are sprite resource names (empty: none).
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/math.h"
#include "engine/core/resources.h"

class AppConfig : public engine::ScriptableObject {
 public:
  std::string AppName1;
  // The splash shows Logo2 when the installed app's name contains this.
  std::string AppName2;
  // Shown on the splash after "软著登记号: "; nothing when empty.
  std::string SoftwareRegistration = "2021SRXXXXXXX";
  std::string Logo;
  std::string Logo2;
  std::string LogoTW;
  std::string LogoEn;
  std::string SplashBg;
  engine::Color SplashBgColor{0.13f, 0.13f, 0.13f, 1.f};
  std::string ProtocolURL;
  std::string PrivacyURL;
  float AdCheckInterval = 10.f;
  float AdLoadInterval = 20.f;
  std::string TopOnAppId;
  std::string TopOnAppKey;
  std::string TopOnSplashPlacementId;
  std::string TopOnBannerPlacementId;
  std::string TopOnInterPlacementId;
  std::string TopOnRewardVideoPlacementId;
  std::string AdMobAppId;
  std::string AdMbbSplashUnitId;
  std::string AdMobBannerUnitId;
  std::string AdMobInterUnitId;
  std::string AdMobRewardVideoUnitId;
  std::string AdMobNativeUnitId;
  std::string AdMobTestDeviceId;
  std::string UMengAppKey;
  std::string UMengChannelId = "AppStore";
  std::string TrackingIOAppKey;
  std::string TrackingIOChannelId = "AppStore";
  std::string AdjustToken;
  // Sent as appKey with the real-name verification request.
  std::string OrvexWebConfigKey;
  // The age-appropriateness notice of the age-notice screen.
  std::string CADPADesc = kDefaultCADPADesc;

  static const char* const kDefaultCADPADesc;

  static std::unique_ptr<AppConfig> FromJson(const nlohmann::json& j, const std::string& file);
};
