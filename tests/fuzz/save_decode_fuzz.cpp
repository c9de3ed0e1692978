// The save file's decoding: Base64, decryption with the shipped key, then the record read
// from the JSON inside. An input whose first byte is odd has the rest encrypted first, so
// the fuzzer also reaches the reading of the record, which random bytes never decrypt to.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/json_number.h"
#include "engine/core/log.h"
#include "fuzz/fuzz_entry.h"
#include "game/progress/record_data.h"
#include "kit/core/io_utils.h"

namespace {
bool Init() {
  engine::Debug::SetStderrEnabled(false);
  std::ifstream in(std::string(UNPARK_ASSETS_DIR) + "/OrvexAndroid/SaveFileConfig.json");
  IOUtils::SetEncryptKey(nlohmann::json::parse(in)["EncryptKey"].get<std::string>());
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = Init();
  (void)ready;
  if (size == 0) return 0;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    const std::string stored = (data[0] & 1) ? IOUtils::RijndaelEncrypt(rest) : rest;
    const std::string json = IOUtils::RijndaelDecrypt(stored);
    engine::JsonSourceScope source("SaveData.sav");
    const RecordData record = IOUtils::DeserializeObject<RecordData>(json);
    // What was read is written back whole on the next save.
    (void)IOUtils::SerializeObject(record);
  } catch (const std::exception&) {
    // The game's answer to these is a SaveFileError: the file is kept aside.
  }
  return 0;
}
