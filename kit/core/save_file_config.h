#pragma once
// The save files' cipher key (resource "OrvexAndroid/SaveFileConfig"): a text of exactly
// 32 bytes whose bytes are the AES-256 key. Every build must ship the same key, or the
// saves of earlier installs can no longer be read.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/resources.h"

class SaveFileConfig : public engine::ScriptableObject {
 public:
  static constexpr std::size_t kKeyBytes = 32;
  std::string EncryptKey;

  static std::unique_ptr<SaveFileConfig> FromJson(const nlohmann::json& j, const std::string& file);
};
