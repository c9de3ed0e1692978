#pragma once
// File utilities of the kit, and the encrypted save file: an object written as indented
// JSON, encrypted (save_cipher.h) and stored as Base64 text. Saved types provide
//   void to_json(SaveJson&, const T&);  void from_json(const SaveJson&, T&);
// (json_members.h). With the GM switch of BuildConfig on, a plain copy of the JSON is
// written beside the save as "<path>.json" and both directions are logged.
//
// Every file is written atomically: a crash mid-way leaves the old file or the new one.
#include <concepts>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/json_limits.h"
#include "engine/core/json_number.h"
#include "kit/core/json_members.h"

// A save file that cannot be read: missing, not Base64, not decryptable, not the type.
class SaveFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// The save cannot be read or written for a reason outside the file: no usable key in the
// configuration, or a path that cannot be opened. The file itself may be perfectly good,
// so callers must leave it where it is instead of setting it aside as corrupt.
class SaveAccessError : public SaveFileError {
 public:
  using SaveFileError::SaveFileError;
};

class IOUtils {
 public:
  static void CreateDirectory(const std::string& dirName);
  // Creates each missing directory along `path` (pieces split at `separator`, joined with "/").
  static void CreatePath(const std::string& path, char separator = '/');
  static bool IsFileExists(const std::string& fileName);
  static bool IsDirectoryExists(const std::string& fileName);

  // Writes the text as the whole file; false (logged) on failure.
  static bool SaveData(const std::string& path, const std::string& text);
  // Writes the object in the save format; false (logged) when nothing could be written.
  template <class T>
    requires(!std::convertible_to<T, std::string_view>)
  static bool SaveData(const std::string& path, const T& obj) {
    return SaveJsonText(path, SerializeObject(obj));
  }

  // The whole text of the file; throws SaveFileError when it cannot be read.
  static std::string ReadData(const std::string& path);
  // A new object read from the save file; throws SaveFileError (naming the file) on any fault.
  template <class T>
  static T ReadData(const std::string& path) {
    const std::string json = ReadJsonText(path);
    engine::JsonSourceScope source(path);
    try {
      return DeserializeObject<T>(json);
    } catch (const std::exception& e) {
      throw SaveFileError(path + ": " + e.what());
    }
  }

  template <class T>
  static std::string SerializeObject(const T& obj) {
    SaveJson j = obj;
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  // Throws (std::exception) when the text is not JSON, is past the nesting limit or does not fit T.
  template <class T>
  static T DeserializeObject(const std::string& text) {
    if (std::string fault = engine::JsonLimitFault(text); !fault.empty()) throw std::runtime_error(fault);
    return SaveJson::parse(text).template get<T>();
  }

  // Base64 of the encrypted text; throws SaveFileError when no usable key is configured.
  static std::string RijndaelEncrypt(const std::string& text);
  // The decrypted text; throws SaveFileError when it is not Base64 or does not decrypt.
  static std::string RijndaelDecrypt(const std::string& text);

  // The key comes from the SaveFileConfig asset on first use; tools and tests may set it.
  static void SetEncryptKey(const std::string& key);
  // Forgets the key set or loaded so far; the next use reads the configuration again.
  static void Reset();

 private:
  static bool SaveJsonText(const std::string& path, const std::string& json);
  static std::string ReadJsonText(const std::string& path);
};
