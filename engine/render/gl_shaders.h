#pragma once
// The renderer's GLSL programs. Linking needs a current GL context; 0 (logged) when a
// program does not compile or link. The sources are written once and take the version
// line of the platform's dialect, so the same programs run on a 3.3 core context and on
// GL ES 3.0 (WebGL 2).
#include <string>
#include <vector>

#include "engine/platform/gl.h"
#include "engine/render/shader_kinds.h"

namespace engine {

// A registered scene program (shader_kinds.h), named in the log by its name.
unsigned int LinkMeshProgram(ShaderProgramId id);
// The UI's program: plain colour, or colour times a texture.
unsigned int LinkUiProgram(bool textured);

// One program's two stages, whole (version line, defines, body), as handed to the driver.
struct ShaderProgramSource {
  std::string name;
  std::string vertex;
  std::string fragment;
};
// Every program the renderer links (those registered so far), written for `dialect` (an
// offline compiler checks them).
std::vector<ShaderProgramSource> AllShaderPrograms(GlslDialect dialect);

}  // namespace engine
