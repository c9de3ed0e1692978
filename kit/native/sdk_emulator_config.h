#pragma once
// What the desktop SDK emulator answers: the product and channel names, whether each kind
// of ad is ready, the reward-video switch, the ads' countdowns and the remote values and
// switches ("end", "end_fre", "showMarket", "real_name_certification_switch", any key).
//
// The shipped defaults are the resource "OrvexAndroid/SdkEmulator"; a file "sdk.json" in
// the data folder overrides any of its fields, e.g.
//   {"channelName": "oppo", "remote": {"end": 1, "end_fre": 1}}
// A field of the wrong type is reported as a warning naming the file and the field, and
// keeps the value it had; a file that is not JSON keeps every value. The object "realName"
// belongs to the real-name service (its endpoint and CA bundle) and is read there.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

struct SdkEmulatorConfig {
  std::string productName = "Unpark";
  std::string channelName = "desktop";
  bool interstitialReady = true;
  bool rewardVideoReady = true;
  bool rewardVideoSwitch = true;
  bool nativeAdReady = true;
  float interstitialSeconds = 3.f;
  float rewardVideoSeconds = 5.f;
  nlohmann::json remote = nlohmann::json::object();

  // Applies the fields of `j` over these values; `file` names the source in warnings.
  void Apply(const nlohmann::json& j, const std::string& file);
  // Defaults, then the shipped resource, then `<dataDir>/sdk.json` when it exists.
  static SdkEmulatorConfig Load(const std::string& dataDir);
  // `<dataDir>/sdk.json` as JSON; nullopt when it is absent or unusable (reported once per
  // reading, with `reader` in front of the message).
  static std::optional<nlohmann::json> ReadDataFolderFile(const std::string& dataDir, const std::string& reader);
};
