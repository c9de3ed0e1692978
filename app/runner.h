#pragma once
#include "app/options.h"

namespace app {
// Boots the engine and the game, runs frames until the run's limit or a quit, and shuts
// down cleanly. Answers the process exit code.
int Run(const Options& options);
}  // namespace app
