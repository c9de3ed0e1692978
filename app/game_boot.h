#pragma once
// Brings up what the game needs before its scene: the settings store, both tween
// facilities, physics layers, the UI system, the object templates; then loads the game scene.
#include <string>

namespace app {
void BootGame();
// Writes the game's state as JSON; false (logged) when the file cannot be written.
bool WriteStateDump(const std::string& path);
}  // namespace app
