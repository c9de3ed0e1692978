#pragma once
// Personal data at rest: AES-256-GCM with a key of this installation alone, kept in
// "realname.key" in the data folder (owner-only, made on the first Seal). A sealed value is
// "gcm1:" + Base64(12-byte nonce | cipher text | 16-byte tag), bound to its label (the
// setting's key), so one stored value cannot stand in for another. Without the key file,
// or with another installation's, Open answers nullopt: the value reads as absent.
#include <optional>
#include <string>
#include <string_view>

class PersonalDataCipher {
 public:
  static constexpr const char* kKeyFileName = "realname.key";

  // nullopt when no key could be made or stored (logged).
  static std::optional<std::string> Seal(std::string_view plain, std::string_view label);
  static std::optional<std::string> Open(std::string_view sealed, std::string_view label);
  // Forgets the key read into memory (a new run, tests).
  static void Reset();
};
