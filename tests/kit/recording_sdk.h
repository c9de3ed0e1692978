#pragma once
// A recording stand-in for the maker's SDK class: every call is kept as method and
// arguments (as JSON, a parameter map as an object); answers come from a table, unknown
// methods answer nothing (void).
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/android/android_bridge.h"
#include "kit/native/sdk_call_journal.h"

struct SdkCall {
  std::string method;
  nlohmann::json args;
};

class RecordingSdk : public engine::JavaClassImpl {
 public:
  std::vector<SdkCall> calls;
  std::map<std::string, engine::JavaValue> answers;

  std::optional<engine::JavaValue> CallStatic(const std::string& method, engine::JavaArgs args) override {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& v : args) a.push_back(SdkCallJournal::ToJson(v));
    calls.push_back({method, a});
    auto it = answers.find(method);
    return it == answers.end() ? engine::JavaValue{} : it->second;
  }
  std::vector<std::string> Methods() const {
    std::vector<std::string> out;
    for (const SdkCall& c : calls) out.push_back(c.method);
    return out;
  }

  // Registers a fresh recorder as "com.talvine.MainActivity".
  static std::shared_ptr<RecordingSdk> Install() {
    auto sdk = std::make_shared<RecordingSdk>();
    engine::AndroidBridge::RegisterClass("com.talvine.MainActivity", sdk);
    return sdk;
  }
};
