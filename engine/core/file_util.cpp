/*
 * Reads, writes and sets aside whole files for code that stores data. Failures come back as return
 * values, and WriteFileAtomic also logs them. It works on a sibling ".tmp" file, so the target
 * keeps its old contents until the final rename.
 */
#include "engine/core/file_util.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace engine {

bool WriteFileAtomic(const std::string& path, const std::string& contents) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path target(path);
  // The error code is not checked here: if the folder is missing, the open below fails and reports
  // it.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Debug::LogError(Str(path, ": cannot write: ", std::strerror(errno)));
    return false;
  }
  const char* p = contents.data();
  size_t left = contents.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      Debug::LogError(Str(path, ": cannot write: ", std::strerror(errno)));
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    // write may take only part of the data: 4096 of 10000 bytes leaves 5904 for the next round.
    p += n;
    left -= static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the target's name on
  // incomplete contents.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    Debug::LogError(Str(path, ": cannot flush: ", std::strerror(errno)));
    ::unlink(tmp.c_str());
    return false;
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    Debug::LogError(Str(path, ": cannot replace: ", std::strerror(errno)));
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

std::optional<std::string> ReadFile(const std::string& path) {
  // A directory opens like a file here and reads as empty text.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  // An empty file sets failbit on ss, not on the input, so it comes back as empty text and not as
  // nullopt.
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool EnsureDirectory(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // create_directories returns false for a folder that already exists, so the answer comes from
  // checking the path itself.
  return std::filesystem::is_directory(path, ec);
}

std::string UtcTimestamp() {
  std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

std::string KeepCorruptFile(const std::string& path) {
  std::string base = path + ".corrupt-" + UtcTimestamp();
  std::string dest = base;
  // The timestamp has one-second resolution and rename replaces an existing file, so a second copy
  // within the same second gets "-1", the next "-2".
  for (int i = 1; FileExists(dest); ++i) dest = base + "-" + std::to_string(i);
  if (std::rename(path.c_str(), dest.c_str()) != 0) return {};
  return dest;
}

}  // namespace engine
