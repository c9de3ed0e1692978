#pragma once
// Holds the progress record, loaded once at start-up from the save file
// "<data folder>/Save/SaveData.sav" and written back whole on every Save.
//
// A save file that cannot be read does not stop the start-up: it is kept beside the save
// as "SaveData.sav.corrupt-<UTC timestamp>", the fault is logged, and play starts from a
// new record. A save that cannot be reached for a reason outside the file (no usable key
// in the configuration, a path that cannot be opened) is left exactly as it is: the run
// plays on a new record and writes nothing over it.
#include <string>

#include "game/progress/record_data.h"

class RecordManager {
 public:
  static constexpr const char* kFolderName = "Save";
  static constexpr const char* kFileName = "SaveData.sav";

  static inline RecordData Data;
  static inline std::string filePath;
  static inline bool Initted = false;
  // Set when the save exists but could not be reached: Save then leaves it alone.
  static inline bool writeBlocked = false;
  // A new record, not loaded, no save file known.
  static void Reset();

  // Builds the path, makes the folder, loads; then Save works.
  static void Init();
  // The record from the file, or a new one.
  static void Load();
  // Writes the whole record (atomically); nothing before Init.
  static void Save();
};
