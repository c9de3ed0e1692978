#pragma once
// Where the real-name verification request goes: the endpoint's address (https) and an
// optional CA bundle that replaces the system's trust store for this request alone. The
// shipped values are the resource "OrvexAndroid/RealNameConfig"; the object "realName" of
// "sdk.json" in the data folder overrides either, e.g.
//   {"realName": {"endpoint": "https://127.0.0.1:8443", "caBundle": "/tmp/verify/ca.pem"}}
// and "timeoutSeconds" (15 unless set).
// A relative CA bundle path is taken from the data folder. A field of the wrong type is
// reported naming the file and the field and keeps its value.
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>

struct RealNameConfig {
  static constexpr const char* kPath = "/qaxsdk/api/v5/ios/antiaddiction/realname/verify";
  static constexpr int kDefaultTimeoutSeconds = 15;
  // A larger answer is refused as a failure.
  static constexpr std::size_t kMaxResponseBytes = std::size_t{64} * 1024;

  std::string endpoint;
  std::string caBundle;
  // A request that has not ended by then ends in the failure pane (1 to 60).
  int timeoutSeconds = kDefaultTimeoutSeconds;

  void Apply(const nlohmann::json& j, const std::string& file);
  // The shipped resource, then `<dataDir>/sdk.json`'s "realName".
  static RealNameConfig Load(const std::string& dataDir);
  // The endpoint followed by kPath (one slash between them).
  std::string Url() const;
};
