#pragma once
// The save files' encryption: AES-256 in ECB mode with PKCS7 padding over the text's
// bytes, written as standard Base64 (no line breaks). The key is 32 bytes.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class SaveCipher {
 public:
  explicit SaveCipher(std::string_view key);
  ~SaveCipher();
  SaveCipher(const SaveCipher&) = delete;
  SaveCipher& operator=(const SaveCipher&) = delete;

  // False when the key is not 32 bytes: nothing can be encrypted or decrypted.
  bool Valid() const { return valid_; }
  // Base64 of the cipher bytes; nullopt when the key is not usable.
  std::optional<std::string> Encrypt(std::string_view text) const;
  // The text; nullopt when the input is not Base64 or does not decrypt with this key.
  std::optional<std::string> Decrypt(std::string_view base64) const;

 private:
  struct Contexts;
  std::unique_ptr<Contexts> contexts_;
  unsigned char key_[32] = {};
  bool valid_ = false;
};

// Standard Base64 with "=" padding and no line breaks.
std::string Base64Encode(std::string_view bytes);
// nullopt unless `text` is Base64 (whitespace between groups is skipped).
std::optional<std::string> Base64Decode(std::string_view text);
