/*
 * Answers with the ES 3.00 shader dialect in the browser.
 */
#include "engine/platform/gl.h"

namespace engine {

// Must agree with the ES 3.0 context Window::Open requests.
GlslDialect PlatformGlslDialect() { return GlslDialect::Es300; }

}  // namespace engine
