// The SDK emulator's settings file (sdk.json) applied over the defaults, then every remote
// value it set asked for in each of the types the game asks for.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/android/java_value.h"
#include "engine/core/log.h"
#include "fuzz/fuzz_entry.h"
#include "kit/native/sdk_emulator.h"
#include "kit/native/sdk_emulator_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Debug::SetStderrEnabled(false);
    return true;
  }();
  (void)quiet;
  const auto j = nlohmann::json::parse(data, data + size, nullptr, false);
  if (j.is_discarded()) return 0;
  SdkEmulatorConfig config;
  config.Apply(j, "sdk.json");
  SdkEmulator emulator(config);
  int asked = 0;
  for (auto it = emulator.config().remote.begin(); it != emulator.config().remote.end() && asked < 16; ++it, ++asked) {
    const engine::JavaValue key(it.key());
    for (const char* method : {"GetSwitchState", "GetString", "GetInt", "GetFloat", "GetBool"})
      (void)emulator.CallStatic(method, engine::JavaArgs(&key, 1));
  }
  return 0;
}
