/*
 * Gives a fixed font path without checking that the file exists.
 */
#include "engine/platform/system_font.h"

namespace engine {

const char* SystemFontPath() { return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"; }

}  // namespace engine
