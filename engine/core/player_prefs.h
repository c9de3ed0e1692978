#pragma once
// The engine's persistent key-value store: typed int, float and string entries in one
// JSON file of the data folder, written atomically (temporary file, flush, rename).
#include <string>

namespace engine {

class PlayerPrefs {
 public:
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  // The default when the key is missing or holds another type.
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes now when anything changed since the last write.
  static void Save();

  // Where the store lives; loads it (an unreadable file is kept aside and the store starts empty).
  static void Open(const std::string& filePath);
  static void Close();  // saves, then forgets the file
  static const std::string& FilePath();
  static bool Dirty();
};

}  // namespace engine
