#pragma once
// The emulator's record of every SDK call: one JSON object per line in a file of the data
// folder ("analytics.jsonl"), appended and flushed line by line, so a run that ends at any
// moment leaves only whole lines behind. A line:
//   {"time":"2026-12-24T12:00:00.125Z","frame":618,"method":"OnLevelStart","args":["1",""]}
// Arguments keep their types; a parameter map becomes an object. At kLimit bytes the file
// becomes "analytics.jsonl.1" (one previous file kept) and a new one is started.
#include <cstdint>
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

  static constexpr std::uintmax_t kLimit = 5u * 1024 * 1024;

  // Opens `path` for appending; false (reported once) when it cannot be opened or is not
  // a regular file (a FIFO, a directory: left alone).
  bool Open(const std::string& path);
  // Tests use a small limit.
  void SetLimit(std::uintmax_t bytes) { limit_ = bytes; }
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  void Write(const std::string& method, engine::JavaArgs args);

  static nlohmann::json ToJson(const engine::JavaValue& value);

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string line_;  // the line being written, reused
  std::uintmax_t bytes_ = 0, limit_ = kLimit;
};
