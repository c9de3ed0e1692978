/*
 * Keeps the best time and fewest bumps per level in a map that is read from a JSON file on first
 * use and written back after a win with valid figures. RecordWin notes the old best, lowers each
 * figure on its own, saves, and keeps the result as the last win. The map counts levels from 0 and
 * the file from 1, so level id 0 is stored under "1".
 */
#include "game/progress/level_records.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/json_limits.h"
#include "engine/core/log.h"
#include "engine/core/static_resets.h"
#include "engine/platform/file_store.h"

using namespace engine;

UNPARK_STATIC_RESET(LevelRecords, &LevelRecords::Reset);

bool IsCleanClear(int bumps, int hints, int retries) { return bumps == 0 && hints == 0 && retries == 0; }

std::string LevelRecords::Path() { return Application::persistentDataPath() + "/" + kFileName; }

void LevelRecords::Reset() {
  bests_.clear();
  loaded_ = false;
  last_ = {};
}

namespace {
// The bests of one level entry, or nothing when a field is missing or out of range.
std::optional<LevelBest> EntryOf(const nlohmann::json& e) {
  if (!e.is_object()) return std::nullopt;
  const auto s = e.find("bestSeconds"), b = e.find("fewestBumps");
  // The time may be 12 or 12.5, but the bumps must be written as an integer: 3.0 is refused.
  if (s == e.end() || b == e.end() || !s->is_number() || !b->is_number_integer()) return std::nullopt;
  LevelBest best{s->get<double>(), b->get<int>()};
  if (!std::isfinite(best.bestSeconds) || best.bestSeconds <= 0 || best.fewestBumps < 0) return std::nullopt;
  return best;
}
}  // namespace

void LevelRecords::Load() {
  if (loaded_) return;
  // Set before reading, so a missing or faulty file is not tried again on every call.
  loaded_ = true;
  bests_.clear();
  const std::string path = Path();
  std::error_code ec;
  // Does not follow links, so a symbolic link at this path is reported as not a file instead of
  // being read.
  const auto status = std::filesystem::symlink_status(path, ec);
  if (!std::filesystem::exists(status)) return;
  if (!std::filesystem::is_regular_file(status)) {
    ReportNotAFile(path);
    return;
  }
  ReadFault fault;
  const auto text = ReadStoredFile(path, &fault);
  std::string problem = text ? JsonLimitFault(*text) : fault.text;
  if (problem.empty()) {
    // The last argument turns exceptions off; bad syntax gives a discarded value, tested next.
    const auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      problem = "(top level): not a JSON object";
    } else if (!j.contains("levels") || !j["levels"].is_object()) {
      problem = "levels: missing or not an object";
    } else {
      for (const auto& [key, entry] : j["levels"].items()) {
        const auto best = EntryOf(entry);
        int number = 0;
        try {
          number = std::stoi(key);
        } catch (const std::exception&) {
          number = 0;
        }
        // stoi reads both "07" and "7x" as 7, so the number is turned back into text and must
        // equal the key. A key that is no number or overflows became 0 and fails as well.
        if (!best || number < 1 || std::to_string(number) != key) {
          // One bad entry loses only itself; the others stay.
          Debug::LogWarning(Str(path, ": levels.", key, ": not a level number with bestSeconds and fewestBumps; left out"));
          continue;
        }
        bests_[number - 1] = *best;
      }
      // Leaves before the fault handling below, so a file with some bad entries is not set aside.
      return;
    }
  }
  Debug::LogError(Str(path, ": ", problem));
  const std::string kept = KeepCorruptFile(path);
  if (!kept.empty()) Debug::LogError(Str(path, ": kept aside as ", kept, "; the personal bests start over"));
}

std::optional<LevelBest> LevelRecords::Best(int levelId) {
  Load();
  const auto it = bests_.find(levelId);
  if (it == bests_.end()) return std::nullopt;
  return it->second;
}

WinFigures LevelRecords::RecordWin(int levelId, double seconds, int bumps, int hints, int retries) {
  Load();
  WinFigures w;
  w.levelId = levelId;
  w.seconds = seconds;
  w.bumps = bumps;
  w.hints = hints;
  w.retries = retries;
  // Copied before the map changes, so the result still shows what the win had to beat.
  w.bestBefore = Best(levelId);
  if (levelId >= 0 && std::isfinite(seconds) && seconds > 0 && bumps >= 0) {
    LevelBest& b = bests_[levelId];
    // The lookup above has just created the entry for a first win; without this the minimum would
    // be taken against its initial values.
    if (!w.bestBefore) b = {seconds, bumps};
    // The two bests may come from different wins: 40 s with 2 bumps, then 35 s with 5, leaves 35 s
    // and 2.
    b.bestSeconds = std::min(b.bestSeconds, seconds);
    b.fewestBumps = std::min(b.fewestBumps, bumps);
    Save();
  }
  last_ = w;
  return w;
}

void LevelRecords::Save() {
  nlohmann::json levels = nlohmann::json::object();
  // The file gets hundredths of a second while the map keeps the full value: 12.344 is written as
  // 12.34.
  for (const auto& [id, b] : bests_)
    levels[std::to_string(id + 1)] = {{"bestSeconds", std::round(b.bestSeconds * 100.0) / 100.0}, {"fewestBumps", b.fewestBumps}};
  WriteFileAtomic(Path(), nlohmann::json{{"version", 1}, {"levels", levels}}.dump(1));
}
