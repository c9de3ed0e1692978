#pragma once
// Hands an address to the platform's browser or mail program.
#include <string>

namespace engine {

// Asks the desktop to open `url` (already checked by the caller); false when the helper
// could not be started. The address is passed as one argument, never through a shell.
bool OpenUrlExternally(const std::string& url);

}  // namespace engine
