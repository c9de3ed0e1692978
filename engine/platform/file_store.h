#pragma once
// The file store: where the data folder is and how files in it are read and replaced.
// Everything that stores data goes through here, so a platform whose files live elsewhere
// (a browser's database-backed folder, which must be flushed after a write) swaps this
// file's implementation and nothing above it.
#include <cstddef>
#include <optional>
#include <string>

#include "engine/core/json_limits.h"

namespace engine {

// The data folder when the command line names none: $XDG_DATA_HOME/unpark, else
// ~/.local/share/unpark, else ./unpark-data.
std::string DefaultDataFolder();

// Writes the whole text to `path` through a uniquely named, owner-only temporary file beside
// it that is flushed and renamed over the target, so a crash never leaves a half-written
// file. False (and logged) on failure; a directory in the target's place is reported once
// and left alone.
bool WriteFileAtomic(const std::string& path, const std::string& contents);
// True for the names WriteFileAtomic gives its temporary files.
bool IsTemporaryFileName(const std::string& fileName);
// Deletes the temporary files an interrupted run left in `dir` (and its direct
// subfolders); answers how many. Call it once at start, before anything writes there.
int RemoveStaleTemporaries(const std::string& dir);
// Logs "<path>: <problem>" as an error the first time this pair is seen, then stays quiet,
// so a file that cannot be used does not fill the log on every write.
void ReportOnce(const std::string& path, const std::string& problem);
// The one report for a path where a file belongs but something else (a directory) sits.
void ReportNotAFile(const std::string& path);
// Why ReadFile gave nothing; `text` is for messages ("larger than 16 MB", ...).
struct ReadFault {
  enum class Kind { None, Missing, NotAFile, TooLarge, Failed };
  Kind kind = Kind::None;
  std::string text;
};
// nullopt when the file cannot be read: missing, no permission, not a regular file (a
// directory, a FIFO, a device: never waited on), or larger than `maxBytes`.
std::optional<std::string> ReadFile(const std::string& path, std::size_t maxBytes = kMaxReadBytes,
                                    ReadFault* fault = nullptr);
bool FileExists(const std::string& path);
bool EnsureDirectory(const std::string& path);
// Moves a file that could not be read out of the way as "<path>.corrupt-<UTC timestamp>"
// and answers the new path (empty on failure).
std::string KeepCorruptFile(const std::string& path);
std::string UtcTimestamp();

}  // namespace engine
