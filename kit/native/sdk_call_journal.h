#pragma once
// The emulator's record of every SDK call: one JSON object per line in a file of the data
// folder ("analytics.jsonl"), appended and flushed line by line, so a run that ends at any
// moment leaves only whole lines behind. A line:
//   {"time":"2026-12-24T12:00:00.125Z","frame":618,"method":"OnLevelStart","args":["1",""]}
// Arguments keep their types; a parameter map becomes an object.
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/android/java_value.h"

class SdkCallJournal {
 public:
  SdkCallJournal() = default;
  ~SdkCallJournal();
  SdkCallJournal(const SdkCallJournal&) = delete;
  SdkCallJournal& operator=(const SdkCallJournal&) = delete;

  // Opens `path` for appending; false (logged) when it cannot be opened.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  void Write(const std::string& method, engine::JavaArgs args);

  static nlohmann::json ToJson(const engine::JavaValue& value);

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string line_;  // the line being written, reused
};
