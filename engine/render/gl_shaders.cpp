#include "engine/render/gl_shaders.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

// The scene's vertices arrive in world space and lit (see merged_vertices.h). One program
// per registered program (shader_kinds.h), so no pixel pays for a dead branch: UV and
// EXTRA say which inputs beyond the colour it reads, its own fragment stage follows.
constexpr const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aExtra;
uniform mat4 uViewProj;
out vec4 vColor;
#if UV
out vec2 vUV;
#endif
#if EXTRA
out vec4 vExtra;
#endif
void main() {
  gl_Position = uViewProj * vec4(aPos, 1.0);
  vColor = aColor;
#if UV
  vUV = aUV;
#endif
#if EXTRA
  vExtra = aExtra;
#endif
}
)";

constexpr const char* kMeshFsInputs = R"(
in vec4 vColor;
#if UV
in vec2 vUV;
#endif
#if EXTRA
in vec4 vExtra;
#endif
uniform sampler2D uTex;
out vec4 fragColor;
)";

constexpr const char* kUiVs = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
#if TEXTURED
out vec2 vUV;
#endif
out vec4 vColor;
void main() {
#if TEXTURED
  vUV = aUV;
#endif
  vColor = aColor.abgr;  // packed 0xRRGGBBAA reads back byte-reversed
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Plain-colour commands (no texture) skip the texture fetch: a software rasteriser pays
// for sampling even a 1 x 1 white texture on every pixel of a panel.
constexpr const char* kUiFs = R"(
in vec4 vColor;
out vec4 fragColor;
#if TEXTURED
in vec2 vUV;
uniform sampler2D uTex;
void main() { fragColor = texture(uTex, vUV) * vColor; }
#else
void main() { fragColor = vColor; }
#endif
)";

// The shader's or program's status; on failure logs its info log and deletes it.
bool Succeeded(GLuint object, bool isProgram, const char* what) {
  GLint ok = 0;
  if (isProgram) glGetProgramiv(object, GL_LINK_STATUS, &ok);
  else glGetShaderiv(object, GL_COMPILE_STATUS, &ok);
  if (ok) return true;
  char log[2048];
  if (isProgram) glGetProgramInfoLog(object, sizeof log, nullptr, log);
  else glGetShaderInfoLog(object, sizeof log, nullptr, log);
  Debug::LogError(Str("Graphics: ", what, isProgram ? " program does not link: " : " shader does not compile: ", log));
  if (isProgram) glDeleteProgram(object);
  else glDeleteShader(object);
  return false;
}

// The whole text of one stage: the dialect's prelude, the program's defines, the body.
std::string StageSource(GlslDialect dialect, bool fragment, const std::string& defines, const char* body) {
  return std::string(GlslPrelude(dialect, fragment)) + defines + body;
}

std::string MeshDefines(const ShaderProgramDesc& p) {
  return Str("#define UV ", p.uv ? 1 : 0, "\n#define EXTRA ", p.extra ? 1 : 0, "\n");
}
std::string MeshFs(const ShaderProgramDesc& p) { return kMeshFsInputs + p.fragment; }
std::string UiDefines(bool textured) { return Str("#define TEXTURED ", textured ? 1 : 0, "\n"); }

GLuint Compile(GLenum type, const std::string& src, const char* what) {
  GLuint s = glCreateShader(type);
  const char* text = src.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  return Succeeded(s, false, what) ? s : 0;
}

GLuint Link(const char* vs, const std::string& fs, const char* what, const std::string& defines) {
  const GlslDialect dialect = PlatformGlslDialect();
  GLuint v = Compile(GL_VERTEX_SHADER, StageSource(dialect, false, defines, vs), what);
  GLuint f = Compile(GL_FRAGMENT_SHADER, StageSource(dialect, true, defines, fs.c_str()), what);
  GLuint p = 0;
  if (v && f) {
    p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    if (!Succeeded(p, true, what)) p = 0;
  }
  // Deleting 0 is a no-op; attached shaders go with their program.
  glDeleteShader(v);
  glDeleteShader(f);
  return p;
}

}  // namespace

unsigned int LinkMeshProgram(ShaderProgramId id) {
  const ShaderProgramDesc& p = ShaderKinds::Program(id);
  return Link(kMeshVs, MeshFs(p), p.name.c_str(), MeshDefines(p));
}

unsigned int LinkUiProgram(bool textured) {
  return Link(kUiVs, kUiFs, textured ? "UI" : "plain UI", UiDefines(textured));
}

std::vector<ShaderProgramSource> AllShaderPrograms(GlslDialect dialect) {
  std::vector<ShaderProgramSource> all;
  for (int id = 0; id < ShaderKinds::ProgramCount(); ++id) {
    const ShaderProgramDesc& p = ShaderKinds::Program(id);
    all.push_back({p.name, StageSource(dialect, false, MeshDefines(p), kMeshVs),
                   StageSource(dialect, true, MeshDefines(p), MeshFs(p).c_str())});
  }
  for (bool textured : {false, true})
    all.push_back({textured ? "UI" : "plain UI", StageSource(dialect, false, UiDefines(textured), kUiVs),
                   StageSource(dialect, true, UiDefines(textured), kUiFs)});
  return all;
}

}  // namespace engine
