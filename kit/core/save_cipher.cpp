/*
 * Encrypts text to Base64 and back with OpenSSL. The constructor takes the key only if its size
 * fits and both contexts were allocated; otherwise valid_ stays false and both directions answer
 * nullopt. Encrypt runs the cipher and then encodes, Decrypt decodes and then runs the cipher. The
 * contexts are reused and changed even by these const methods, so two threads must not share one
 * object without a lock.
 */
#include "kit/core/save_cipher.h"

#include <openssl/evp.h>

#include <cctype>
#include <cstring>

struct SaveCipher::Contexts {
  EVP_CIPHER_CTX* encryptor = EVP_CIPHER_CTX_new();
  EVP_CIPHER_CTX* decryptor = EVP_CIPHER_CTX_new();
  // EVP_CIPHER_CTX_free accepts null, so a failed allocation needs no check here.
  ~Contexts() {
    EVP_CIPHER_CTX_free(encryptor);
    EVP_CIPHER_CTX_free(decryptor);
  }
};

SaveCipher::SaveCipher(std::string_view key) : contexts_(std::make_unique<Contexts>()) {
  if (key.size() != sizeof key_ || !contexts_->encryptor || !contexts_->decryptor) return;
  std::memcpy(key_, key.data(), sizeof key_);
  valid_ = true;
}

// A plain memset on a dying object may be optimised away; OPENSSL_cleanse is not.
SaveCipher::~SaveCipher() { OPENSSL_cleanse(key_, sizeof key_); }

namespace {
// One whole pass of the cipher (PKCS7 padding is the cipher context's default).
std::optional<std::string> Run(EVP_CIPHER_CTX* ctx, const unsigned char* key, bool encrypt, std::string_view in) {
  // Initialising on every pass discards whatever an earlier, perhaps failed, pass left in the
  // context. ECB takes no IV, hence the null.
  if (EVP_CipherInit_ex(ctx, EVP_aes_256_ecb(), nullptr, key, nullptr, encrypt ? 1 : 0) != 1) return std::nullopt;
  // Padding adds 1 to 16 bytes, so 16 spare bytes are enough: 5 bytes become 16, and 16 become 32.
  std::string out(in.size() + 16, '\0');
  int written = 0, last = 0;
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(ctx, o, &written, reinterpret_cast<const unsigned char*>(in.data()),
                       static_cast<int>(in.size())) != 1)
    return std::nullopt;
  // When decrypting, this step checks the padding, so damaged data or a wrong key usually fails
  // here.
  if (EVP_CipherFinal_ex(ctx, o + written, &last) != 1) return std::nullopt;
  out.resize(static_cast<std::size_t>(written + last));
  return out;
}
}  // namespace

std::optional<std::string> SaveCipher::Encrypt(std::string_view text) const {
  if (!valid_) return std::nullopt;
  auto bytes = Run(contexts_->encryptor, key_, true, text);
  if (!bytes) return std::nullopt;
  return Base64Encode(*bytes);
}

std::optional<std::string> SaveCipher::Decrypt(std::string_view base64) const {
  if (!valid_) return std::nullopt;
  auto bytes = Base64Decode(base64);
  // Even an empty text encrypts to one 16-byte block, so an empty or uneven length cannot come
  // from Encrypt.
  if (!bytes || bytes->empty() || bytes->size() % 16 != 0) return std::nullopt;
  return Run(contexts_->decryptor, key_, false, *bytes);
}

std::string Base64Encode(std::string_view bytes) {
  // Four characters per started group of three bytes, plus one for the NUL that EVP_EncodeBlock
  // writes: 5 bytes give 8 characters in a buffer of 9. The count n leaves the NUL out.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) clean.push_back(c);
  if (clean.size() % 4 != 0) return std::nullopt;
  // Counts the "=" signs, after which no other character may follow: "QQ==" passes, "QQ=A" does
  // not.
  std::size_t padding = 0;
  for (std::size_t i = 0; i < clean.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(clean[i]);
    if (c == '=') {
      // Padding only at the very end, at most two.
      if (i + 2 < clean.size()) return std::nullopt;
      ++padding;
    } else if (padding > 0 || !(std::isalnum(c) || c == '+' || c == '/')) {
      return std::nullopt;
    }
  }
  std::string out(clean.size() / 4 * 3, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
  if (n < 0) return std::nullopt;
  // EVP_DecodeBlock counts padding as zero bytes: "QQ==" gives n = 3, and taking off 2 leaves the
  // single byte "A".
  out.resize(static_cast<std::size_t>(n) - padding);
  return out;
}
