#pragma once
// The GL functions and the shading language of this platform's contexts. The renderer
// includes this instead of a loader of its own: on the desktop the functions come through
// libepoxy (a 3.3 core context), in a browser from the GL ES 3.0 header (WebGL 2). Every
// call the renderer makes exists in both.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine {

enum class GlslDialect {
  Core330,  // "#version 330 core"
  Es300     // "#version 300 es", fragment shaders with a default float precision
};

// The dialect the contexts of this platform take.
GlslDialect PlatformGlslDialect();
// The #version line of `dialect`, without a line break (what the GUI pass's backend takes).
constexpr const char* GlslVersionLine(GlslDialect dialect) {
  return dialect == GlslDialect::Es300 ? "#version 300 es" : "#version 330 core";
}
// What a shader of `dialect` starts with: the #version line, and for an ES fragment shader
// "precision highp float;" (ES has no default float precision there).
constexpr const char* GlslPrelude(GlslDialect dialect, bool fragmentShader) {
  if (dialect == GlslDialect::Core330) return "#version 330 core\n";
  return fragmentShader ? "#version 300 es\nprecision highp float;\n" : "#version 300 es\n";
}

}  // namespace engine
