#include <emscripten.h>

#include "engine/platform/file_store.h"
#include "engine/platform/posix/file_store_sync.h"

namespace engine {

// The page mounts the browser's IndexedDB here and loads it before the program starts
// (web/pre.js), so the files are there when the game first reads them.
std::string DefaultDataFolder() { return "/data"; }

// The folder lives in memory; the page copies what changed to IndexedDB, one copy at a
// time, with another one after it when more was written meanwhile.
void FileStoreChanged() {
  EM_ASM({
    if (Module.unparkSync) Module.unparkSync();
  });
}

}  // namespace engine
