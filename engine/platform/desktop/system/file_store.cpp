#include "engine/platform/file_store.h"

#include <fcntl.h>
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
#include <set>

#include "engine/core/log.h"

namespace engine {

namespace {
// A temporary file sits beside its target as "<target>.tmp-XXXXXX": a unique name made with
// O_CREAT|O_EXCL (which also refuses a planted symlink), owner-only, so nothing that already
// sits at a predictable name can be written through.
constexpr const char* kTempInfix = ".tmp-";
constexpr size_t kTempSuffixLength = 6;

// A path that exists but is not a regular file (a directory, a device) is reported once:
// the caller runs on with what it has, and nothing there is ever replaced.
bool RefuseNonFileTarget(const std::string& path) {
  std::error_code ec;
  const auto status = std::filesystem::symlink_status(path, ec);
  if (ec || !std::filesystem::exists(status)) return false;
  if (std::filesystem::is_regular_file(status) || std::filesystem::is_symlink(status)) return false;
  ReportNotAFile(path);
  return true;
}
}  // namespace

std::string DefaultDataFolder() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/unpark";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/unpark";
  return "./unpark-data";
}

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
  std::error_code ec;
  fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  if (RefuseNonFileTarget(path)) return false;
  std::string tmp = path + kTempInfix + std::string(kTempSuffixLength, 'X');
  int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) {
    // The folder is missing, not a folder or not writable: that stays so for the whole run.
    ReportOnce(path, Str("cannot write: ", std::strerror(errno)));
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
    p += n;
    left -= static_cast<size_t>(n);
  }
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

bool IsTemporaryFileName(const std::string& name) {
  const size_t at = name.rfind(kTempInfix);
  if (at == std::string::npos || at == 0) return false;
  const size_t suffix = at + std::char_traits<char>::length(kTempInfix);
  if (name.size() - suffix != kTempSuffixLength) return false;
  for (size_t i = suffix; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

int RemoveStaleTemporaries(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  int removed = 0;
  // The data folder is shallow (settings, Save/, the shop file); two levels cover it.
  for (fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    if (it.depth() > 1) {
      it.disable_recursion_pending();
      continue;
    }
    const std::string name = it->path().filename().string();
    // ".tmp" alone is what older builds left behind.
    const bool stale = IsTemporaryFileName(name) || (name.size() > 4 && name.ends_with(".tmp"));
    if (stale && it->is_regular_file(ec) && !it->is_symlink(ec) && fs::remove(it->path(), ec)) ++removed;
  }
  if (removed > 0) Debug::LogWarning(Str(dir, ": removed ", removed, " temporary file(s) left by an interrupted write"));
  return removed;
}

std::optional<std::string> ReadFile(const std::string& path, std::size_t maxBytes, ReadFault* fault) {
  using Kind = ReadFault::Kind;
  const auto fail = [fault](Kind kind, std::string reason) -> std::optional<std::string> {
    if (fault) *fault = {kind, std::move(reason)};
    return std::nullopt;
  };
  // Non-blocking, so a FIFO planted where a file belongs cannot stall the start; only a
  // regular file is read, and never more than the limit (a device would never end).
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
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

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool EnsureDirectory(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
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
  for (int i = 1; FileExists(dest); ++i) dest = base + "-" + std::to_string(i);
  if (std::rename(path.c_str(), dest.c_str()) != 0) return {};
  return dest;
}

}  // namespace engine
