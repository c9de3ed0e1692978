#pragma once
// Small file helpers shared by everything that stores data.
#include <optional>
#include <string>

namespace engine {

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
// nullopt when the file cannot be read (missing, a directory, no permission).
std::optional<std::string> ReadFile(const std::string& path);
bool FileExists(const std::string& path);
bool EnsureDirectory(const std::string& path);
// Moves a file that could not be read out of the way as "<path>.corrupt-<UTC timestamp>"
// and answers the new path (empty on failure).
std::string KeepCorruptFile(const std::string& path);
std::string UtcTimestamp();

}  // namespace engine
