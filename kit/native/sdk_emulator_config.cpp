/*
 * Builds the emulator's settings in layers: Load starts from the member defaults, applies the
 * shipped resource and then the data folder's file. Both go through Apply, so a later layer
 * replaces just the fields it names. The Read helpers write to their output only when the value is
 * acceptable, which is how a bad field keeps what the earlier layer gave it. ReadDataFolderFile
 * checks the file itself and hands back JSON only once it has been read and parsed.
 */
#include "kit/native/sdk_emulator_config.h"

#include <filesystem>

#include "engine/core/json_limits.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/file_store.h"

using engine::Debug;
using engine::Str;
using nlohmann::json;

namespace {
void Warn(const std::string& file, const std::string& field, const std::string& what) {
  Debug::LogWarning(Str("SDK emulator: ", file, ": field \"", field, "\": ", what));
}

void ReadText(const json& j, const char* field, std::string& out, const std::string& file) {
  // Must come before the [] below, which on a const json is only valid for a key that exists.
  if (!j.contains(field)) return;
  if (j[field].is_string()) out = j[field].get<std::string>();
  else Warn(file, field, Str("expected text, keeping \"", out, "\""));
}
void ReadBool(const json& j, const char* field, bool& out, const std::string& file) {
  if (!j.contains(field)) return;
  if (j[field].is_boolean()) out = j[field].get<bool>();
  else Warn(file, field, Str("expected true or false, keeping ", out ? "true" : "false"));
}
void ReadSeconds(const json& j, const char* field, float& out, const std::string& file) {
  if (!j.contains(field)) return;
  const json& v = j[field];
  // Both ends are allowed: 0 and 60 pass, while -1 and 60.5 keep the old value. The type test
  // comes first because get<double> throws on text.
  if (v.is_number() && v.get<double>() >= 0.0 && v.get<double>() <= 60.0) out = v.get<float>();
  else Warn(file, field, Str("expected seconds from 0 to 60, keeping ", out));
}
}  // namespace

void SdkEmulatorConfig::Apply(const json& j, const std::string& file) {
  if (!j.is_object()) {
    Debug::LogWarning(Str("SDK emulator: ", file, ": expected a JSON object; keeping the defaults"));
    return;
  }
  ReadText(j, "productName", productName, file);
  ReadText(j, "channelName", channelName, file);
  ReadBool(j, "interstitialReady", interstitialReady, file);
  ReadBool(j, "rewardVideoReady", rewardVideoReady, file);
  ReadBool(j, "rewardVideoSwitch", rewardVideoSwitch, file);
  ReadBool(j, "nativeAdReady", nativeAdReady, file);
  ReadSeconds(j, "interstitialSeconds", interstitialSeconds, file);
  ReadSeconds(j, "rewardVideoSeconds", rewardVideoSeconds, file);
  if (j.contains("remote")) {
    const json& r = j["remote"];
    if (!r.is_object()) {
      Warn(file, "remote", "expected an object of remote values; keeping them");
    } else {
      // Merged key by key, not replaced as a whole: {"end": 0, "x": 5} from an earlier layer and
      // {"end": 1} here give {"end": 1, "x": 5}.
      for (auto it = r.begin(); it != r.end(); ++it) {
        // The library counts null as primitive, hence the separate test; a null therefore cannot
        // remove a key set by an earlier layer.
        if (it->is_primitive() && !it->is_null()) remote[it.key()] = *it;
        else Warn(file, "remote." + it.key(), "expected text, a number or true/false; keeping it");
      }
    }
  }
  // A second pass over the keys catches misspellings: "chanelName" matches nothing in the list and
  // is reported. A field newly read above must be added to the list as well, or it would be
  // applied and still be reported as ignored.
  for (auto it = j.begin(); it != j.end(); ++it) {
    static const char* const known[] = {"productName",         "channelName",      "interstitialReady",
                                        "rewardVideoReady",    "rewardVideoSwitch", "nativeAdReady",
                                        "interstitialSeconds", "rewardVideoSeconds", "remote",
                                        "realName"};
    bool isKnown = false;
    for (const char* k : known) isKnown = isKnown || it.key() == k;
    if (!isKnown) Warn(file, it.key(), "unknown field, ignored (remote values go under \"remote\")");
  }
}

SdkEmulatorConfig SdkEmulatorConfig::Load(const std::string& dataDir) {
  SdkEmulatorConfig config;
  const std::string shipped = "OrvexAndroid/SdkEmulator";
  if (auto j = engine::Resources::LoadJson(shipped)) config.Apply(*j, engine::Resources::FileNameOf(shipped));
  const auto j = ReadDataFolderFile(dataDir, "SDK emulator");
  // The shipped settings are already in `config`, so an absent or unusable file falls back to them
  // and not to the bare member defaults.
  if (!j) return config;
  const std::string path = (std::filesystem::path(dataDir) / "sdk.json").string();
  config.Apply(*j, path);
  Debug::Log(Str("SDK emulator: settings from ", path));
  return config;
}

std::optional<json> SdkEmulatorConfig::ReadDataFolderFile(const std::string& dataDir, const std::string& reader) {
  if (dataDir.empty()) return std::nullopt;
  const std::filesystem::path path = std::filesystem::path(dataDir) / "sdk.json";
  std::error_code ec;
  // symlink_status describes the link itself, not its target, so even a link to a regular file is
  // turned away below. Passing `ec` keeps a failure from throwing.
  const auto status = std::filesystem::symlink_status(path, ec);
  if (!std::filesystem::exists(status)) return std::nullopt;
  // A directory, a FIFO or a link in its place gets one report and is left alone.
  if (!std::filesystem::is_regular_file(status)) {
    engine::ReportNotAFile(path.string());
    return std::nullopt;
  }
  engine::ReadFault fault;
  const auto text = engine::ReadStoredFile(path.string(), &fault);
  // Holds either the read fault or the limit fault, and is empty when there is neither. Checking
  // before the parse keeps text that breaks the limits away from json::parse.
  const std::string limit = text ? engine::JsonLimitFault(*text) : fault.text;
  if (!text || !limit.empty()) {
    Debug::LogWarning(Str(reader, ": ", path.string(), ": ", limit, "; keeping the defaults"));
    return std::nullopt;
  }
  // With exceptions off, invalid JSON comes back as a discarded value. Valid JSON that is no
  // object, such as [1], is returned to the caller; Apply rejects it there.
  json j = json::parse(*text, nullptr, false);
  if (j.is_discarded()) {
    Debug::LogWarning(Str(reader, ": ", path.string(), ": not valid JSON; keeping the defaults"));
    return std::nullopt;
  }
  return j;
}
