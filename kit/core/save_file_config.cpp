/*
 * Reads the cipher key from JSON and reports one of the wrong length as a failure.
 */
#include "kit/core/save_file_config.h"

#include "data/asset_reader.h"
#include "engine/core/log.h"

std::unique_ptr<SaveFileConfig> SaveFileConfig::FromJson(const nlohmann::json& j, const std::string& file) {
  auto c = std::make_unique<SaveFileConfig>();
  AssetReader r(j, file);
  r.Required("EncryptKey", c->EncryptKey);
  // Tested only after a good read; size() counts bytes, not characters.
  if (r.Ok() && c->EncryptKey.size() != kKeyBytes)
    r.Fail("EncryptKey", engine::Str("must be ", kKeyBytes, " bytes, found ", c->EncryptKey.size()));
  return r.Finish(std::move(c));
}
