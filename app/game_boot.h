#pragma once
// What the program adds to the game's start-up (game/boot): the state dump at exit.
#include <string>

namespace app {
// Writes the game's state as JSON; false (logged) when the file cannot be written.
bool WriteStateDump(const std::string& path);
}  // namespace app
