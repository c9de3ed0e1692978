/*
 * Keeps the one progress record in memory and moves it between there and its save file. Init must
 * run first: it sets the path, loads, and only then lets Save write. Load always ends with a
 * usable record, and its two handlers decide whether later saves may replace the file.
 */
#include "game/progress/record_manager.h"

#include "engine/core/application.h"
#include "engine/core/static_resets.h"
#include "engine/platform/file_store.h"
#include "engine/core/log.h"
#include "kit/core/io_utils.h"

UNPARK_STATIC_RESET(RecordManager, &RecordManager::Reset);

using engine::Debug;
using engine::Str;

void RecordManager::Reset() {
  Data = RecordData{};
  filePath.clear();
  Initted = false;
  writeBlocked = false;
}

void RecordManager::Init() {
  const std::string folder = engine::Application::persistentDataPath() + "/" + kFolderName;
  filePath = folder + "/" + kFileName;
  IOUtils::CreateDirectory(folder);
  Debug::Log(Str("RecordManager: save file ", filePath));
  Load();
  // Set last, so a Save called while loading does nothing.
  Initted = true;
}

void RecordManager::Load() {
  if (!IOUtils::IsFileExists(filePath)) {
    Data = RecordData{};
    return;
  }
  try {
    Data = IOUtils::ReadData<RecordData>(filePath);
    if (!Data.pendingWinFault.empty())
      Debug::LogError(Str(filePath, ": field \"pendingWin\" ignored (", Data.pendingWinFault,
                          "); the rest of the record is kept"));
  } catch (const SaveAccessError& e) {
    // Stays set until Reset; a later Load does not lift it.
    writeBlocked = true;
    Debug::LogError(Str("RecordManager: cannot use the save file (", e.what(),
                        "); it is left untouched, and this run's progress is not saved"));
    Data = RecordData{};
  } catch (const SaveFileError& e) {
    // Moved aside before play goes on, because the next Save writes to this same path.
    const std::string kept = engine::KeepCorruptFile(filePath);
    Debug::LogError(Str("RecordManager: the save file is unreadable (", e.what(), "); starting from a new record",
                        kept.empty() ? std::string() : ", the bad file is kept as " + kept));
    Data = RecordData{};
  }
}

void RecordManager::Save() {
  if (!Initted || writeBlocked) return;
  IOUtils::SaveData(filePath, Data);
}
