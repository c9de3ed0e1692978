#pragma once
// What the machine says of itself, for the debug panel: read when asked, empty (or 0)
// where the platform does not tell.
#include <string>

namespace engine {

struct SystemInfo {
  std::string operatingSystem;  // e.g. "Linux 6.1.0-18-amd64 (Debian GNU/Linux 12 (bookworm))"
  std::string processorType;
  int processorCount = 0;
  int systemMemoryMB = 0;
  std::string deviceModel;  // the hardware's product name where the firmware gives it
  std::string deviceName;   // the host name
  std::string deviceType;   // "Desktop"
  // A hash of the machine's id: tells machines apart without showing the id itself.
  std::string deviceUniqueIdentifier;

  static SystemInfo Read();
};

}  // namespace engine
