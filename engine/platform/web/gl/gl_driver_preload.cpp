#include "engine/platform/gl_driver_preload.h"

namespace engine {

// The browser has its WebGL implementation loaded already.
void GlDriverPreload::Start() {}
void GlDriverPreload::Finish() {}

}  // namespace engine
