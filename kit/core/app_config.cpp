/*
 * Builds an AppConfig from parsed JSON and supplies the built-in text of its age notice. FromJson
 * starts from a new object holding the header's defaults, lets one AssetReader write the values
 * found in the JSON over them, then checks the colour by hand. That same reader carries failures
 * through all the steps, so a new check belongs before Finish, which takes the object over.
 */
#include "kit/core/app_config.h"

#include <vector>

#include "data/asset_reader.h"

// Adjacent literals join into one string, so each piece must bring its own line breaks. The
// pointer is constant-initialized, so even an AppConfig built during static start-up can copy the
// text into CADPADesc.
const char* const AppConfig::kDefaultCADPADesc =
    "1.本游戏是一款玩法休闲的益智类游戏，适用于年满8周岁及以上的用户，建议未成年人在家长监护下使用游戏产品。"
    "\r\n\r\n"
    "2.本游戏内容积极健康，玩法轻松休闲，场景画面明亮清新，背景音乐轻快舒缓，有助于放松身心。"
    "\r\n\r\n"
    "3.本游戏中有用户实名认证系统，认证为未成年人的用户将接受以下管理：游戏中部分玩法和道具需要付费，"
    "未通过实名认证的用户将被限制游戏时间和在线时长。\r\n"
    "未成年人用户，仅周五、周六、周日及法定节假日20时至21时可进行游戏体验。\r\n"
    "未成年人用户无法充值。"
    "\r\n\r\n"
    "4.本游戏设有大量关卡，难度循序渐进，能够锻炼玩家的观察力、空间想象力和逻辑思维能力。\r\n";

std::unique_ptr<AppConfig> AppConfig::FromJson(const nlohmann::json& j, const std::string& file) {
  using A = AppConfig;
  using F = AssetReader::Field<A, std::string>;
  // Each row pairs a JSON key with the member it fills. A new text field needs a row here besides
  // its declaration, and renaming a member must leave the key string alone, since existing assets
  // use it.
  static constexpr F kTexts[] = {{"AppName1", &A::AppName1},
                                 {"AppName2", &A::AppName2},
                                 {"SoftwareRegistration", &A::SoftwareRegistration},
                                 {"Logo", &A::Logo},
                                 {"Logo2", &A::Logo2},
                                 {"LogoTW", &A::LogoTW},
                                 {"LogoEn", &A::LogoEn},
                                 {"SplashBg", &A::SplashBg},
                                 {"ProtocolURL", &A::ProtocolURL},
                                 {"PrivacyURL", &A::PrivacyURL},
                                 {"TopOnAppId", &A::TopOnAppId},
                                 {"TopOnAppKey", &A::TopOnAppKey},
                                 {"TopOnSplashPlacementId", &A::TopOnSplashPlacementId},
                                 {"TopOnBannerPlacementId", &A::TopOnBannerPlacementId},
                                 {"TopOnInterPlacementId", &A::TopOnInterPlacementId},
                                 {"TopOnRewardVideoPlacementId", &A::TopOnRewardVideoPlacementId},
                                 {"AdMobAppId", &A::AdMobAppId},
                                 {"AdMbbSplashUnitId", &A::AdMbbSplashUnitId},
                                 {"AdMobBannerUnitId", &A::AdMobBannerUnitId},
                                 {"AdMobInterUnitId", &A::AdMobInterUnitId},
                                 {"AdMobRewardVideoUnitId", &A::AdMobRewardVideoUnitId},
                                 {"AdMobNativeUnitId", &A::AdMobNativeUnitId},
                                 {"AdMobTestDeviceId", &A::AdMobTestDeviceId},
                                 {"UMengAppKey", &A::UMengAppKey},
                                 {"UMengChannelId", &A::UMengChannelId},
                                 {"TrackingIOAppKey", &A::TrackingIOAppKey},
                                 {"TrackingIOChannelId", &A::TrackingIOChannelId},
                                 {"AdjustToken", &A::AdjustToken},
                                 {"OrvexWebConfigKey", &A::OrvexWebConfigKey},
                                 {"CADPADesc", &A::CADPADesc}};
  auto c = std::make_unique<AppConfig>();
  // The asset gives the colour as a plain list, whose length has to be checked before it can
  // become a Color.
  std::vector<float> color;
  AssetReader r(j, file);
  r.Fields(*c, kTexts, false)
      .Optional("AdCheckInterval", c->AdCheckInterval)
      .Optional("AdLoadInterval", c->AdLoadInterval)
      .Optional("SplashBgColor", color);
  // An absent or empty list keeps the default grey of 0.13. Otherwise exactly four entries are
  // needed: [1, 0, 0, 1] becomes opaque red, while [1, 0, 0] fails for want of alpha.
  if (r.Ok() && !color.empty()) {
    if (color.size() != 4)
      r.Fail("SplashBgColor", "expected [r, g, b, a]");
    else
      c->SplashBgColor = {color[0], color[1], color[2], color[3]};
  }
  return r.Finish(std::move(c));
}
