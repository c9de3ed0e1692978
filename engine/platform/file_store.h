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

// Writes the whole text to `path` through an owner-only temporary file of this process
// beside it that is flushed and renamed over the target, and the folder's entry is synced,
// so a crash never leaves a half-written file. Missing folders are made owner-only. False
// on failure: each kind of failure of a file is logged once (the rest are counted for
// SummarizeWriteFailures), and a file whose write failed is not tried again for a second
// (false at once meanwhile). Anything but a regular file in the target's place (a
// directory, a FIFO, a link) is reported once and left alone.
bool WriteFileAtomic(const std::string& path, const std::string& contents);
// The same report for a file written another way (an appended journal, the log): logged the
// first time for this file and kind (or this device, for a full disk or a read-only
// folder), counted afterwards, summed up by SummarizeWriteFailures.
void ReportWriteFailure(const std::string& path, const char* kind, int error);
// From now on every write is tried whatever failed before: the last writes at exit.
void FinalWrites();
// Logs, for each file and kind of failure met more than once, one line with the count
// ("prefs.json: 2700 writes failed (cannot write): No space left on device"), and forgets them.
void SummarizeWriteFailures();
// True for the names WriteFileAtomic gives its temporary files: ".unpark-tmp-<pid>-<name>".
bool IsTemporaryFileName(const std::string& fileName);
// The writer's pid in such a name; 0 for any other name.
long TemporaryFilePid(const std::string& fileName);
// Deletes the temporary files that writers no longer running left in `dir` (and its direct
// subfolders); answers how many. Nothing else is touched. Call it once at start.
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
// ReadFile for the data folder's own files (up to kMaxDataFileBytes): a link there is not
// followed but refused like any other thing that is not a regular file.
std::optional<std::string> ReadStoredFile(const std::string& path, ReadFault* fault = nullptr);
bool FileExists(const std::string& path);
// Makes the folder and the missing ones above it, owner-only (folders already there keep
// their mode); true when it is a folder afterwards, else `error` (when given) holds why.
bool EnsureDirectory(const std::string& path, int* error = nullptr);
// Moves a file that could not be read out of the way as "<path>.corrupt-<UTC timestamp>"
// and answers the new path (empty on failure).
std::string KeepCorruptFile(const std::string& path);
std::string UtcTimestamp();

// Holds "<dir>/unpark.lock" (flock, for the whole run) so that one instance at a time uses a
// data folder. False when another process holds it (`heldByAnother`, `problem` says so) or
// when the lock cannot be taken (a read-only folder: reported as a write failure, or
// `problem` says why), in which case the caller may run on.
bool LockDataFolder(const std::string& dir, bool& heldByAnother, std::string& problem);
void UnlockDataFolder();

}  // namespace engine
