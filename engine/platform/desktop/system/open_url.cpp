/*
 * Passes the address to xdg-open as one argument, with no shell between, and returns without
 * waiting; true means only that the process was spawned.
 */
#include "engine/platform/open_url.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace engine {

bool OpenUrlExternally(const std::string& url) {
  pid_t pid;
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  return posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) == 0;
}

}  // namespace engine
