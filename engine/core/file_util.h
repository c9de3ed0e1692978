#pragma once
// Small file helpers shared by everything that stores data.
#include <optional>
#include <string>

namespace engine {

// Writes the whole text to `path` through a temporary file that is flushed and renamed
// over the target, so a crash never leaves a half-written file. False (and logged) on failure.
bool WriteFileAtomic(const std::string& path, const std::string& contents);
// nullopt when the file cannot be read (missing, a directory, no permission).
std::optional<std::string> ReadFile(const std::string& path);
bool FileExists(const std::string& path);
bool EnsureDirectory(const std::string& path);
// Moves a file that could not be read out of the way as "<path>.corrupt-<UTC timestamp>"
// and answers the new path (empty on failure).
std::string KeepCorruptFile(const std::string& path);
std::string UtcTimestamp();

}  // namespace engine
