#pragma once
// Holds the progress record, loaded once at start-up from the save file
// "<data folder>/Save/SaveData.sav" and written back whole on every Save.
//
// A save file that cannot be read does not stop the start-up: it is kept beside the save
// as "SaveData.sav.corrupt-<UTC timestamp>", the fault is logged, and play starts from a
// new record.
#include <string>

#include "game/progress/record_data.h"

class RecordManager {
 public:
  static constexpr const char* kFolderName = "Save";
  static constexpr const char* kFileName = "SaveData.sav";

  static inline RecordData Data;
  static inline std::string filePath;
  static inline bool Initted = false;
  // A new record, not loaded, no save file known.
  static void Reset();

  // Builds the path, makes the folder, loads; then Save works.
  static void Init();
  // The record from the file, or a new one.
  static void Load();
  // Writes the whole record (atomically); nothing before Init.
  static void Save();
};
