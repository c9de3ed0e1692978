/*
 * Builds the request settings in layers: the struct's defaults, then the shipped resource, then
 * the data folder's object. One routine applies both sources, so a field that is absent or refused
 * in the later one leaves the earlier value standing. The certificate path is completed only after
 * both, and the address is joined on demand.
 */
#include "kit/realname/real_name_config.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "kit/native/sdk_emulator_config.h"

using engine::Debug;
using engine::Str;
using nlohmann::json;

void RealNameConfig::Apply(const json& j, const std::string& file) {
  if (!j.is_object()) {
    Debug::LogWarning(Str("RealNameAuthManager: ", file, ": expected an object; keeping the settings"));
    return;
  }
  for (auto [field, out] : {std::pair<const char*, std::string*>{"endpoint", &endpoint}, {"caBundle", &caBundle}}) {
    if (!j.contains(field)) continue;
    if (j[field].is_string()) *out = j[field].get<std::string>();
    else Debug::LogWarning(Str("RealNameAuthManager: ", file, ": field \"", field, "\": expected text, keeping \"", *out, "\""));
  }
  if (j.contains("timeoutSeconds")) {
    const json& t = j["timeoutSeconds"];
    // The number must be a JSON integer: 60 is taken, while 61, 0, 15.0 and "15" are refused.
    if (t.is_number_integer() && t.get<long long>() >= 1 && t.get<long long>() <= 60) timeoutSeconds = t.get<int>();
    else Debug::LogWarning(Str("RealNameAuthManager: ", file, ": field \"timeoutSeconds\": expected whole seconds from 1 to 60, keeping ", timeoutSeconds));
  }
}

RealNameConfig RealNameConfig::Load(const std::string& dataDir) {
  RealNameConfig config;
  const std::string shipped = "OrvexAndroid/RealNameConfig";
  if (auto j = engine::Resources::LoadJson(shipped)) config.Apply(*j, engine::Resources::FileNameOf(shipped));
  if (auto j = SdkEmulatorConfig::ReadDataFolderFile(dataDir, "RealNameAuthManager"); j && j->contains("realName"))
    config.Apply((*j)["realName"], (std::filesystem::path(dataDir) / "sdk.json").string() + ": realName");
  // An empty path must stay empty, or it would turn into the data folder itself; "ca.pem" under
  // "/data/kit" becomes "/data/kit/ca.pem".
  if (!config.caBundle.empty() && std::filesystem::path(config.caBundle).is_relative() && !dataDir.empty())
    config.caBundle = (std::filesystem::path(dataDir) / config.caBundle).string();
  return config;
}

std::string RealNameConfig::Url() const {
  // Strips every trailing slash, since kPath brings its own.
  std::string base = endpoint;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + kPath;
}
