/*
 * Desktop shaders use GLSL 3.30 core, matching the window's OpenGL 3.3 context.
 */
#include "engine/platform/gl.h"

namespace engine {

GlslDialect PlatformGlslDialect() { return GlslDialect::Core330; }

}  // namespace engine
