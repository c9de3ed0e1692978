/*
 * Seals short texts for storage and opens them again, with one key file per data folder. Both
 * directions get the key from InstallationKey, which keeps it in memory after the first read; Seal
 * may create it, Open may not. Seal lays nonce, cipher text and tag out in one buffer and encodes
 * it, and Open cuts the same layout apart by size. A caller must pass the same label to both, or
 * the value does not open. Failures come back as nullopt.
 */
#include "kit/realname/personal_data_cipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <memory>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/static_resets.h"
#include "engine/platform/file_store.h"
#include "kit/core/save_cipher.h"

namespace {
constexpr size_t kKeyBytes = 32, kNonceBytes = 12, kTagBytes = 16;
// Open refuses a value without this prefix, so plain text left in a setting is not taken for a
// sealed one.
constexpr std::string_view kSealedPrefix = "gcm1:";

// The path is kept beside the key so that a changed data folder leads to a fresh read instead of
// the old folder's key.
struct KeyState {
  std::array<unsigned char, kKeyBytes> key{};
  bool loaded = false;
  std::string path;  // the data folder's key file the key belongs to
};
KeyState& CipherKeyState() {
  static KeyState s;
  return s;
}

std::string KeyFilePath() { return engine::Application::persistentDataPath() + "/" + PersonalDataCipher::kKeyFileName; }

std::string ToHex(const unsigned char* bytes, size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

bool FromHex(std::string_view text, unsigned char* out, size_t n) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  // Exactly two digits per byte are required once line ends are gone: 64 for a 32-byte key. On a
  // bad digit `out` may already be partly overwritten, so callers must use it only after true.
  if (text.size() != n * 2) return false;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (size_t i = 0; i < n; ++i) {
    const int hi = nibble(text[2 * i]), lo = nibble(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    out[i] = static_cast<unsigned char>(hi * 16 + lo);
  }
  return true;
}

// The key of this data folder: read once; made and stored when `create` and there is none.
const unsigned char* InstallationKey(bool create) {
  KeyState& s = CipherKeyState();
  const std::string path = KeyFilePath();
  if (s.loaded && s.path == path) return s.key.data();
  // Cleared before the key bytes are touched, so a read or write that fails halfway cannot leave
  // them marked as usable.
  s.loaded = false;
  s.path = path;
  if (engine::FileExists(path)) {
    const auto text = engine::ReadStoredFile(path);
    if (text && FromHex(*text, s.key.data(), kKeyBytes)) {
      s.loaded = true;
      return s.key.data();
    }
    // An existing but unreadable file is left alone even when `create` is set; replacing it would
    // make every value sealed with the old key impossible to open.
    engine::ReportOnce(path, "not a key of 32 bytes; the real-name data sealed with it cannot be read");
    return nullptr;
  }
  if (!create) return nullptr;
  if (RAND_bytes(s.key.data(), static_cast<int>(kKeyBytes)) != 1) {
    engine::Debug::LogError("RealNameAuthManager: no random bytes for a key; the real-name data is not stored");
    return nullptr;
  }
  // WriteFileAtomic writes through an owner-only temporary renamed into place: 0600.
  if (!engine::WriteFileAtomic(path, ToHex(s.key.data(), kKeyBytes) + "\n")) return nullptr;
  // Set only after the file is written. A key living in memory alone would seal values that the
  // next run could not open.
  s.loaded = true;
  return s.key.data();
}

struct CipherContext {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
};

}  // namespace

UNPARK_STATIC_RESET(PersonalDataCipher, &PersonalDataCipher::Reset);

void PersonalDataCipher::Reset() { CipherKeyState() = KeyState{}; }

std::optional<std::string> PersonalDataCipher::Seal(std::string_view plain, std::string_view label) {
  const unsigned char* key = InstallationKey(true);
  if (!key) return std::nullopt;
  // One buffer holds all three parts: a 5-byte text takes 12 + 5 + 16 = 33 bytes, with the text at
  // offset 12 and the tag at 17.
  std::string out(kNonceBytes + plain.size() + kTagBytes, '\0');
  auto* bytes = reinterpret_cast<unsigned char*>(out.data());
  // GCM must not reuse a nonce under the same key, so each call draws a new one; equal texts
  // therefore seal to different values.
  if (RAND_bytes(bytes, static_cast<int>(kNonceBytes)) != 1) return std::nullopt;
  CipherContext c;
  int n = 0;
  // The first update has no output buffer: it feeds the label in as authenticated but unencrypted
  // data. The tag can be fetched only after the final step.
  bool ok = c.ctx && EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, key, bytes) == 1 &&
            EVP_EncryptUpdate(c.ctx, nullptr, &n, reinterpret_cast<const unsigned char*>(label.data()),
                              static_cast<int>(label.size())) == 1 &&
            EVP_EncryptUpdate(c.ctx, bytes + kNonceBytes, &n, reinterpret_cast<const unsigned char*>(plain.data()),
                              static_cast<int>(plain.size())) == 1 &&
            EVP_EncryptFinal_ex(c.ctx, bytes + kNonceBytes + n, &n) == 1 &&
            EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes),
                                bytes + kNonceBytes + plain.size()) == 1;
  if (!ok) return std::nullopt;
  return std::string(kSealedPrefix) + Base64Encode(out);
}

std::optional<std::string> PersonalDataCipher::Open(std::string_view sealed, std::string_view label) {
  if (sealed.substr(0, kSealedPrefix.size()) != kSealedPrefix) return std::nullopt;
  const auto raw = Base64Decode(sealed.substr(kSealedPrefix.size()));
  // Keeps the subtraction below from wrapping around; exactly 28 bytes is valid and opens to an
  // empty text.
  if (!raw || raw->size() < kNonceBytes + kTagBytes) return std::nullopt;
  const unsigned char* key = InstallationKey(false);
  if (!key) return std::nullopt;
  const auto* bytes = reinterpret_cast<const unsigned char*>(raw->data());
  const size_t textBytes = raw->size() - kNonceBytes - kTagBytes;
  std::string plain(textBytes, '\0');
  CipherContext c;
  int n = 0;
  std::array<unsigned char, kTagBytes> tag{};
  std::copy(bytes + kNonceBytes + textBytes, bytes + raw->size(), tag.begin());
  // The tag has to be set before the final step, which compares it. Until that succeeds `plain`
  // holds unverified bytes, so it is returned only when the whole chain passed.
  bool ok = c.ctx && EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, key, bytes) == 1 &&
            EVP_DecryptUpdate(c.ctx, nullptr, &n, reinterpret_cast<const unsigned char*>(label.data()),
                              static_cast<int>(label.size())) == 1 &&
            EVP_DecryptUpdate(c.ctx, reinterpret_cast<unsigned char*>(plain.data()), &n, bytes + kNonceBytes,
                              static_cast<int>(textBytes)) == 1 &&
            EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes), tag.data()) == 1 &&
            EVP_DecryptFinal_ex(c.ctx, reinterpret_cast<unsigned char*>(plain.data()) + n, &n) == 1;
  if (!ok) return std::nullopt;
  return plain;
}
