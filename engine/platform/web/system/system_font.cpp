#include "engine/platform/system_font.h"

namespace engine {

// The data package carries the system font's subset of the glyphs the game's texts use.
const char* SystemFontPath() { return "/fonts/unpark-ui.ttf"; }

}  // namespace engine
