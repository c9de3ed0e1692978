#include <cstdlib>

#include "engine/platform/file_store.h"
#include "engine/platform/posix/file_store_sync.h"

namespace engine {

std::string DefaultDataFolder() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/unpark";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/unpark";
  return "./unpark-data";
}

// The file was fsynced and its folder's entry synced before the store calls this.
void FileStoreChanged() {}

}  // namespace engine
