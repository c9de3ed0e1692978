#pragma once
// A JSON picture of the game's state for tests and tools: counters, flags, the cars on
// the board with their cells, and the open pages.
#include <nlohmann/json_fwd.hpp>

nlohmann::json DumpGameState();
