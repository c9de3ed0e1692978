#include "engine/platform/file_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/clock.h"
#include "engine/platform/posix/file_store_sync.h"

namespace engine {

namespace {
// A temporary file sits beside its target as ".unpark-tmp-<pid>-<target name>": the
// program's own prefix and the writer's pid, so the start-up sweep can tell ours from a
// user's files and a live instance's from a dead one's. Made with O_CREAT|O_EXCL|O_NOFOLLOW
// (which also refuses a planted link), owner-only.
constexpr std::string_view kTempPrefix = ".unpark-tmp-";

// What a failed write did, per file and kind: the first is an error line, the others are
// counted for the summary at exit; a file whose write failed is not tried again within a
// second (a dirty file would otherwise be retried on every frame).
struct WriteFailures {
  struct Entry {
    std::string key, path, kind, reason;  // key: the file, or the device for a folder-wide failure
    long count = 0;
  };
  std::vector<Entry> entries;
  std::map<std::string, double> lastFailure;  // by path: when a write of it last failed
  bool final = false;
};
WriteFailures& Failures() {
  static WriteFailures f;
  return f;
}
constexpr double kRetrySeconds = 1.0;

// A full disk, a read-only or missing folder fails every file kept there alike: reported
// once for the folder (the nearest one that exists) instead of once per file.
bool FolderWide(int error) {
  return error == ENOSPC || error == EDQUOT || error == EROFS || error == EACCES || error == EPERM ||
         error == ENOENT || error == ENOTDIR;
}
std::string NearestFolder(std::filesystem::path p) {
  std::error_code ec;
  while (p.has_parent_path() && p.parent_path() != p) {
    p = p.parent_path();
    if (std::filesystem::is_directory(p, ec)) return p.string();
  }
  return ".";
}

}  // namespace

void ReportWriteFailure(const std::string& path, const char* kind, int error) {
  WriteFailures& f = Failures();
  f.lastFailure[path] = Clock::Seconds();
  const std::string reason = std::strerror(error);
  const bool folderWide = FolderWide(error);
  const std::string where = folderWide ? NearestFolder(path) : path;
  // A full disk is one fault for every folder on it (the data folder and Save/ alike).
  struct stat st {};
  const std::string key = folderWide && ::stat(where.c_str(), &st) == 0 ? Str("device ", st.st_dev) : where;
  // On one device it is one cause, whatever each call's own error said (a folder that
  // could not be made on a read-only disk is missing for the files that follow).
  for (auto& e : f.entries)
    if (e.key == key && e.kind == kind && (folderWide || e.reason == reason)) {
      ++e.count;
      return;
    }
  f.entries.push_back({key, where, kind, reason, 1});
  if (folderWide) {
    const bool disk = error == ENOSPC || error == EDQUOT || error == EROFS;
    Debug::LogError(Str(where, ": ", kind, " ", std::filesystem::path(path).filename().string(), ": ", reason,
                        disk ? "; further failures on this disk" : "; further failures in this folder",
                        " are counted, not named again"));
  } else {
    Debug::LogError(Str(path, ": ", kind, ": ", reason));
  }
}

namespace {

// True when the last write of `path` failed less than a second ago.
bool TooSoonToRetry(const std::string& path) {
  WriteFailures& f = Failures();
  if (f.final) return false;
  auto it = f.lastFailure.find(path);
  return it != f.lastFailure.end() && Clock::Seconds() - it->second < kRetrySeconds;
}

void WriteSucceeded(const std::string& path) { Failures().lastFailure.erase(path); }

// A path that exists but is not a regular file (a directory, a FIFO, a link) is reported
// once: the caller runs on with what it has, and nothing there is ever replaced.
bool RefuseNonFileTarget(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return false;
  ReportNotAFile(path);
  return true;
}

// Makes the missing folders of `path`, owner-only; folders already there keep their mode.
bool MakeFolders(const std::filesystem::path& path) {
  std::error_code ec;
  if (path.empty() || std::filesystem::is_directory(path, ec)) return !path.empty();
  if (path.has_parent_path() && path.parent_path() != path) MakeFolders(path.parent_path());
  return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

// The rename is only durable once the folder's entry is on disk too.
void SyncFolder(const std::string& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool PidAlive(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

int WriteAll(int fd, const std::string& contents) {
  const char* p = contents.data();
  size_t left = contents.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    p += n;
    left -= static_cast<size_t>(n);
  }
  return 0;
}
}  // namespace


void ReportOnce(const std::string& path, const std::string& problem) {
  static std::set<std::string> reported;
  if (reported.insert(path + '\n' + problem).second) Debug::LogError(Str(path, ": ", problem));
}

void ReportNotAFile(const std::string& path) {
  struct stat st {};
  const char* kind = "something else";
  if (::lstat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) kind = "a directory";
    else if (S_ISFIFO(st.st_mode)) kind = "a FIFO";
    else if (S_ISSOCK(st.st_mode)) kind = "a socket";
    else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) kind = "a device";
    else if (S_ISLNK(st.st_mode)) kind = "a link";
  }
  ReportOnce(path, Str("is not a regular file (", kind, "); it is left as it is, and the game runs on without it"));
}

bool WriteFileAtomic(const std::string& path, const std::string& contents) {
  namespace fs = std::filesystem;
  if (TooSoonToRetry(path)) return false;
  const fs::path target(path);
  const std::string dir = target.parent_path().string();
  if (!dir.empty()) MakeFolders(target.parent_path());
  if (RefuseNonFileTarget(path)) return false;
  const std::string tmp =
      (dir.empty() ? std::string() : dir + "/") + Str(kTempPrefix, ::getpid(), "-", target.filename().string());
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(tmp.c_str(), flags, 0600);
  if (fd < 0 && errno == EEXIST) {
    // Ours (this pid), left by a write that failed half-way: never another program's.
    ::unlink(tmp.c_str());
    fd = ::open(tmp.c_str(), flags, 0600);
  }
  if (fd < 0) {
    ReportWriteFailure(path, "cannot write", errno);
    return false;
  }
  if (const int error = WriteAll(fd, contents); error != 0) {
    ::close(fd);
    ::unlink(tmp.c_str());
    ReportWriteFailure(path, "cannot write", error);
    return false;
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const int error = errno;
    ::unlink(tmp.c_str());
    ReportWriteFailure(path, "cannot flush", error);
    return false;
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(tmp.c_str());
    ReportWriteFailure(path, "cannot replace", error);
    return false;
  }
  SyncFolder(dir);
  WriteSucceeded(path);
  FileStoreChanged();
  return true;
}

void FinalWrites() { Failures().final = true; }

void SummarizeWriteFailures() {
  WriteFailures& f = Failures();
  for (const auto& e : f.entries)
    if (e.count > 1)
      Debug::LogError(Str(e.path, ": ", e.count, " writes failed (", e.kind, "): ", e.reason));
  f = WriteFailures{};
}

bool IsTemporaryFileName(const std::string& name) { return TemporaryFilePid(name) > 0; }

long TemporaryFilePid(const std::string& name) {
  if (!name.starts_with(kTempPrefix)) return 0;
  const size_t digits = kTempPrefix.size(), dash = name.find('-', digits);
  if (dash == std::string::npos || dash == digits || dash + 1 >= name.size()) return 0;
  long pid = 0;
  for (size_t i = digits; i < dash; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i])) || pid > 100'000'000) return 0;
    pid = pid * 10 + (name[i] - '0');
  }
  return pid;
}

int RemoveStaleTemporaries(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  int removed = 0;
  // The data folder is shallow (a few files and one layer of subfolders): a depth of two
  // covers it. Only our own temporaries, and only those of writers no longer running: a
  // second instance's live temporary and a user's own "*.tmp" stay.
  for (fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    if (it.depth() > 1) {
      it.disable_recursion_pending();
      continue;
    }
    const long pid = TemporaryFilePid(it->path().filename().string());
    if (pid <= 0 || PidAlive(pid)) continue;
    if (it->is_regular_file(ec) && !it->is_symlink(ec) && fs::remove(it->path(), ec)) ++removed;
  }
  if (removed > 0) Debug::LogWarning(Str(dir, ": removed ", removed, " temporary file(s) left by an interrupted write"));
  return removed;
}

namespace {
std::optional<std::string> Read(const std::string& path, std::size_t maxBytes, ReadFault* fault, bool follow) {
  using Kind = ReadFault::Kind;
  const auto fail = [fault](Kind kind, std::string reason) -> std::optional<std::string> {
    if (fault) *fault = {kind, std::move(reason)};
    return std::nullopt;
  };
  // Non-blocking, so a FIFO planted where a file belongs cannot stall the start; only a
  // regular file is read, and never more than the limit (a device would never end).
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (follow ? 0 : O_NOFOLLOW));
  if (fd < 0 && errno == ELOOP && !follow) return fail(Kind::NotAFile, "is not a regular file (a link)");
  if (fd < 0) return fail(errno == ENOENT ? Kind::Missing : Kind::Failed, std::strerror(errno));
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(Kind::Failed, std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return fail(Kind::NotAFile, "is not a regular file");
  const auto tooLarge = [&] { return fail(Kind::TooLarge, Str("larger than ", maxBytes >> 20, " MB")); };
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return tooLarge();
  // One read into storage of the file's size: the UI font alone is 5 MB, and a stream
  // copy would grow and copy its buffer several times over at start-up.
  std::string data(static_cast<size_t>(st.st_size), '\0');
  size_t got = 0;
  for (;;) {
    // A file that grew meanwhile is read on, up to the limit.
    if (got == data.size()) {
      if (data.size() >= maxBytes + 1) break;
      data.resize(std::min<size_t>(maxBytes + 1, std::max<size_t>(data.size() * 2, 4096)));
    }
    const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(Kind::Failed, std::strerror(errno));
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  if (got > maxBytes) return tooLarge();
  data.resize(got);
  return data;
}
}  // namespace

std::optional<std::string> ReadFile(const std::string& path, std::size_t maxBytes, ReadFault* fault) {
  return Read(path, maxBytes, fault, true);
}

std::optional<std::string> ReadStoredFile(const std::string& path, ReadFault* fault) {
  return Read(path, kMaxDataFileBytes, fault, false);
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool EnsureDirectory(const std::string& path, int* error) {
  const bool made = MakeFolders(path);
  const int why = made ? 0 : errno;
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return true;
  if (error) *error = why != 0 ? why : ENOTDIR;
  return false;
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
  for (int i = 1; FileExists(dest); ++i) dest = base + "-" + std::to_string(i);
  if (std::rename(path.c_str(), dest.c_str()) != 0) return {};
  FileStoreChanged();
  return dest;
}

namespace {
int& LockFd() {
  static int fd = -1;
  return fd;
}
}  // namespace

bool LockDataFolder(const std::string& dir, bool& heldByAnother, std::string& problem) {
  UnlockDataFolder();
  heldByAnother = false;
  const std::string path = dir + "/unpark.lock";
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) {
    // A link, a directory or a FIFO there is left alone; a read-only or full folder is one
    // report with the other files' failures there.
    if (errno == ELOOP || errno == EISDIR || errno == ENXIO)
      ReportNotAFile(path);
    else
      ReportWriteFailure(path, "cannot write", errno);
    problem.clear();
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    ReportNotAFile(path);  // not ours to use: the run goes on without the lock
    problem.clear();
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    heldByAnother = errno == EWOULDBLOCK;
    problem = heldByAnother ? Str(dir, ": another unpark is using this data folder")
                            : Str(path, ": cannot take the lock (", std::strerror(errno), ")");
    ::close(fd);
    return false;
  }
  LockFd() = fd;
  return true;
}

void UnlockDataFolder() {
  if (LockFd() >= 0) ::close(LockFd());  // closing the descriptor releases the lock
  LockFd() = -1;
}

}  // namespace engine
