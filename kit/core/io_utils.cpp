/*
 * Turns JSON text into encrypted save files and back, and makes folders for them. SaveJsonText
 * encrypts and hands the result to SaveData; ReadJsonText reads and decrypts. Both directions
 * share one cached cipher, built from the configured key on first use unless SetEncryptKey has
 * already put one there. Saving turns a SaveFileError into a logged false, while reading rethrows
 * it with the path in front and keeps SaveAccessError a separate type.
 */
#include "kit/core/io_utils.h"

#include <filesystem>
#include <memory>

#include "engine/platform/file_store.h"
#include "engine/core/log.h"
#include "kit/core/lumakit_manager.h"
#include "kit/core/resources_manager.h"
#include "kit/core/save_cipher.h"
#include "kit/core/save_file_config.h"

using engine::Debug;
using engine::Str;

namespace {
// Cipher, SetEncryptKey and Reset share this slot. Replacing or resetting it destroys the old
// cipher, so a pointer from Cipher must not be kept across either call.
std::unique_ptr<SaveCipher>& CipherSlot() {
  static std::unique_ptr<SaveCipher> cipher;
  return cipher;
}

// The cipher with the configured key, made on first use; nullptr (logged) without one.
const SaveCipher* Cipher() {
  auto& cipher = CipherSlot();
  if (!cipher) {
    const SaveFileConfig* config = ResourcesManager::GetAsset<SaveFileConfig>();
    if (!config) {
      Debug::LogError("IOUtils: no usable SaveFileConfig: save files can be neither written nor read");
      return nullptr;
    }
    cipher = std::make_unique<SaveCipher>(config->EncryptKey);
    // An invalid cipher stays in the slot, so the bad key is logged once here; later calls skip
    // this block and get nullptr until Reset or SetEncryptKey.
    if (!cipher->Valid())
      Debug::LogError(Str("IOUtils: SaveFileConfig: EncryptKey must be 32 bytes, found ", config->EncryptKey.size(),
                          ": save files can be neither written nor read"));
  }
  return cipher->Valid() ? cipher.get() : nullptr;
}

bool GMEnabled() {
  const BuildConfig* config = LumakitManager::BuildConfig();
  return config && config->GMEnabled();
}
}  // namespace

void RequireJsonObject(const SaveJson& j, std::string_view typeName) {
  if (!j.is_object())
    throw std::invalid_argument(Str("expected an object for ", typeName, ", found ", j.type_name()));
}

void IOUtils::CreateDirectory(const std::string& dirName) {
  int error = 0;
  // A read-only or full folder: one report with the other files' failures there.
  if (!IsDirectoryExists(dirName) && !engine::EnsureDirectory(dirName, &error))
    engine::ReportWriteFailure(dirName, "cannot write", error);
}

// For "a/b/c" the passes build "a", "a/b" and "a/b/c", parents first. A leading separator gives an
// empty first piece, which is skipped, and the next pass joins it with "/", so "/data" stays
// absolute.
void IOUtils::CreatePath(const std::string& path, char separator) {
  if (IsDirectoryExists(path)) return;
  std::string built;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(separator, start);
    if (end == std::string::npos) end = path.size();
    const std::string piece = path.substr(start, end - start);
    built = start == 0 ? piece : built + "/" + piece;
    if (!built.empty()) CreateDirectory(built);
    start = end + 1;
  }
}

bool IOUtils::IsFileExists(const std::string& fileName) { return engine::FileExists(fileName); }

bool IOUtils::IsDirectoryExists(const std::string& fileName) {
  // With the error code passed in, a path that cannot be examined answers false instead of
  // throwing.
  std::error_code ec;
  return std::filesystem::is_directory(fileName, ec);
}

bool IOUtils::SaveData(const std::string& path, const std::string& text) { return engine::WriteFileAtomic(path, text); }

std::string IOUtils::ReadData(const std::string& path) {
  engine::ReadFault fault;
  auto text = engine::ReadStoredFile(path, &fault);
  // Too large is the file's own fault (it is set aside); anything else may be the path's.
  if (!text && fault.kind == engine::ReadFault::Kind::TooLarge) throw SaveFileError(path + ": " + fault.text);
  if (!text) throw SaveAccessError(path + ": cannot read the file (" + fault.text + ")");
  return *text;
}

std::string IOUtils::RijndaelEncrypt(const std::string& text) {
  const SaveCipher* cipher = Cipher();
  if (!cipher) throw SaveAccessError("no usable save-file key");
  auto out = cipher->Encrypt(text);
  if (!out) throw SaveFileError("the text could not be encrypted");
  return *out;
}

std::string IOUtils::RijndaelDecrypt(const std::string& text) {
  const SaveCipher* cipher = Cipher();
  if (!cipher) throw SaveAccessError("no usable save-file key");
  auto out = cipher->Decrypt(text);
  if (!out) throw SaveFileError("not an encrypted save (not Base64, or not decryptable with this key)");
  return *out;
}

void IOUtils::Reset() { CipherSlot().reset(); }

void IOUtils::SetEncryptKey(const std::string& key) {
  CipherSlot() = std::make_unique<SaveCipher>(key);
  if (!CipherSlot()->Valid()) Debug::LogError(Str("IOUtils: a save-file key must be 32 bytes, found ", key.size()));
}

bool IOUtils::SaveJsonText(const std::string& path, const std::string& json) {
  if (GMEnabled()) {
    SaveData(path + ".json", json);
    // The size only: a save can be large, and its contents are the player's.
    Debug::Log(Str("SaveData: ", path, " (", json.size(), " bytes)"));
  }
  std::string encrypted;
  try {
    // A missing key lands in the handler below too, since SaveAccessError derives from
    // SaveFileError. Nothing has been written to `path` by then, so an earlier save stays as it
    // was.
    encrypted = RijndaelEncrypt(json);
  } catch (const SaveFileError& e) {
    Debug::LogError(Str(path, ": not saved: ", e.what()));
    return false;
  }
  return SaveData(path, encrypted);
}

std::string IOUtils::ReadJsonText(const std::string& path) {
  std::string json;
  try {
    json = RijndaelDecrypt(ReadData(path));
  } catch (const SaveAccessError& e) {
    // The derived type is caught first; otherwise the next handler would rethrow it as a plain
    // SaveFileError, and a good file could be taken for a corrupt one.
    const std::string what = e.what();
    // ReadData's messages already begin with the path and stay as they are; "no usable save-file
    // key" does not, so it gets the path in front.
    throw SaveAccessError(what.rfind(path, 0) == 0 ? what : path + ": " + what);
  } catch (const SaveFileError& e) {
    // Name the file once, whichever step failed.
    const std::string what = e.what();
    throw SaveFileError(what.rfind(path, 0) == 0 ? what : path + ": " + what);
  }
  if (GMEnabled()) Debug::Log(Str("ReadData: ", path, " (", json.size(), " bytes)"));
  return json;
}
