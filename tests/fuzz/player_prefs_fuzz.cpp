// The stored settings file (prefs.json) opened as the game opens it, every setting the
// game keeps read back in each type, then one changed and the whole store written back, as
// the first level's start does. A file that does not parse is kept aside; the folder is
// emptied again after each input.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "fuzz/fuzz_entry.h"

namespace {
// The process's own folder, removed again when the process ends.
struct ScratchFolder {
  std::filesystem::path dir;
  ScratchFolder() {
    engine::Debug::SetStderrEnabled(false);
    dir = std::filesystem::temp_directory_path() / ("unpark-fuzz-prefs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};
const std::filesystem::path& Folder() {
  static const ScratchFolder folder;
  return folder.dir;
}
constexpr const char* kKeys[] = {"settings_Vibration",         "settings_Volume",           "settings_CurrentLevelID",
                                 "settings_ActualLevelID",     "settings_CarSkinID",        "settings_EnvironmentSkinID",
                                 "settings_CoinsCountID",      "settings_KeysCountID",      "settings_LastKeyPickedLevelID",
                                 "settings_PeopleSkinID",      "settings_CarParticleSkinID", "settings_LastDateTime"};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = Folder() / "prefs.json";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::PlayerPrefs::Open(file.string());
  for (const char* key : kKeys) {
    (void)engine::PlayerPrefs::GetInt(key, -1);
    (void)engine::PlayerPrefs::GetFloat(key, -1.f);
    (void)engine::PlayerPrefs::GetString(key, "none");
    (void)engine::PlayerPrefs::HasKey(key);
  }
  engine::PlayerPrefs::SetInt("settings_CoinsCountID", engine::PlayerPrefs::GetInt("settings_CoinsCountID", 0) ^ 1);
  engine::PlayerPrefs::Save();
  engine::PlayerPrefs::Close();
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(Folder(), ec)) std::filesystem::remove(e.path(), ec);
  return 0;
}
