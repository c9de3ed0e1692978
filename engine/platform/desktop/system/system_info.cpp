/*
 * Gathers facts about the machine from uname, sysinfo and small system text files. Read fills one
 * SystemInfo through FirstLine and ValueOf, which both give an empty string for an unreadable
 * file, so one missing source does not stop the rest.
 */
#include "engine/platform/system_info.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <thread>

namespace engine {
namespace {
std::string FirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// The value of the first "key<tab>: value" or key="value" line of a file, unquoted.
std::string ValueOf(const char* path, const std::string& key, char separator) {
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key, 0) != 0) continue;
    // The search starts after the key, and a line without the separator is passed over.
    // PRETTY_NAME="Some Linux" gives Some Linux once the quotes are stripped.
    const size_t at = line.find(separator, key.size());
    if (at == std::string::npos) continue;
    std::string v = line.substr(at + 1);
    while (!v.empty() && (v.front() == ' ' || v.front() == '"')) v.erase(v.begin());
    while (!v.empty() && (v.back() == ' ' || v.back() == '"')) v.pop_back();
    return v;
  }
  return {};
}
}  // namespace

SystemInfo SystemInfo::Read() {
  SystemInfo s;
  utsname u{};
  if (uname(&u) == 0) {
    s.operatingSystem = std::string(u.sysname) + " " + u.release;
    const std::string distro = ValueOf("/etc/os-release", "PRETTY_NAME", '=');
    if (!distro.empty()) s.operatingSystem += " (" + distro + ")";
    s.deviceName = u.nodename;
  }
  s.processorType = ValueOf("/proc/cpuinfo", "model name", ':');
  // Stays 0 when the library cannot tell the count.
  s.processorCount = static_cast<int>(std::thread::hardware_concurrency());
  struct sysinfo info {};
  // totalram counts blocks of mem_unit bytes, and the product is taken in 64 bits: 2097152 blocks
  // of 4096 bytes give 8192 MB.
  if (sysinfo(&info) == 0)
    s.systemMemoryMB = static_cast<int>(static_cast<std::uint64_t>(info.totalram) * info.mem_unit / (1024 * 1024));
  s.deviceModel = FirstLine("/sys/class/dmi/id/product_name");
  s.deviceType = "Desktop";
  const std::string id = FirstLine("/etc/machine-id");
  if (!id.empty()) {
    // Hashing the machine id gives the same identifier on every run while that file is unchanged;
    // 16 hex digits and the terminator fill hex exactly.
    std::uint64_t h = 1469598103934665603ULL;  // FNV-1a
    for (unsigned char c : id) h = (h ^ c) * 1099511628211ULL;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    s.deviceUniqueIdentifier = hex;
  }
  return s;
}

}  // namespace engine
