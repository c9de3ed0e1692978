/*
 * Turns the game's state into two-space indented JSON with a closing newline and passes on whether
 * the write succeeded.
 */
#include "app/game_boot.h"

#include <nlohmann/json.hpp>

#include "engine/platform/file_store.h"
#include "game/boot/state_dump.h"

namespace app {

bool WriteStateDump(const std::string& path) {
  return engine::WriteFileAtomic(path, DumpGameState().dump(2) + "\n");
}

}  // namespace app
