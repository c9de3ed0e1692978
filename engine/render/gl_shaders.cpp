#include "engine/render/gl_shaders.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

// The scene's vertices arrive in world space and lit (see merged_vertices.h). One program
// per shader kind (KIND 0 lit colour and car body, 2 parking pattern, 3 unlit sprite,
// 4 blob shadow), so no pixel pays for a dead branch.
constexpr const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aExtra;
uniform mat4 uViewProj;
out vec4 vColor;
#if KIND >= 2
out vec2 vUV;
#endif
#if KIND == 2
out vec4 vExtra;
#endif
void main() {
  gl_Position = uViewProj * vec4(aPos, 1.0);
  vColor = aColor;
#if KIND >= 2
  vUV = aUV;
#endif
#if KIND == 2
  vExtra = aExtra;
#endif
}
)";

constexpr const char* kMeshFs = R"(
in vec4 vColor;
#if KIND >= 2
in vec2 vUV;
#endif
#if KIND == 2
in vec4 vExtra;  // pattern: lit line colour, blend coefficient
#endif
uniform sampler2D uTex;
out vec4 fragColor;

#if KIND == 2
float Line(float coord, float halfWidth) {
  // Closeness to the nearest integer, antialiased by the coordinate's screen rate.
  float f = abs(fract(coord + 0.5) - 0.5);
  float w = fwidth(coord);
  return 1.0 - smoothstep(halfWidth - w, halfWidth + w, f);
}
#endif

void main() {
#if KIND == 4
  // The soft circle of SoftCircleTexture, computed instead of sampled, and no discard, so
  // the depth test can reject the hidden part under the object before any shading.
  float a = clamp((1.0 - length(vUV * 2.0 - 1.0)) / 0.6, 0.0, 1.0);
  fragColor = vec4(vColor.rgb, vColor.a * a * a * (3.0 - 2.0 * a));
#elif KIND == 3
  vec4 c = texture(uTex, vUV) * vColor;
  if (c.a < 0.004) discard;
  fragColor = c;
#elif KIND == 2
  // Each tile holds three bays: separators across x, end lines at both z edges.
  float bays = Line(vUV.x * 3.0, 0.035);
  float ends = max(1.0 - smoothstep(0.02, 0.03, fract(vUV.y)), smoothstep(0.97, 0.98, fract(vUV.y)));
  float mask = max(bays, ends) * (1.0 - vExtra.w);
  fragColor = vec4(mix(vColor.rgb, vExtra.rgb, mask), vColor.a);
#else
  fragColor = vColor;
#endif
}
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

std::string MeshDefines(int kind) { return Str("#define KIND ", kind, "\n"); }
std::string UiDefines(bool textured) { return Str("#define TEXTURED ", textured ? 1 : 0, "\n"); }

GLuint Compile(GLenum type, const std::string& src, const char* what) {
  GLuint s = glCreateShader(type);
  const char* text = src.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  return Succeeded(s, false, what) ? s : 0;
}

GLuint Link(const char* vs, const char* fs, const char* what, const std::string& defines) {
  const GlslDialect dialect = PlatformGlslDialect();
  GLuint v = Compile(GL_VERTEX_SHADER, StageSource(dialect, false, defines, vs), what);
  GLuint f = Compile(GL_FRAGMENT_SHADER, StageSource(dialect, true, defines, fs), what);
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

unsigned int LinkMeshProgram(int kind, const char* what) { return Link(kMeshVs, kMeshFs, what, MeshDefines(kind)); }

unsigned int LinkUiProgram(bool textured) {
  return Link(kUiVs, kUiFs, textured ? "UI" : "plain UI", UiDefines(textured));
}

std::vector<ShaderProgramSource> AllShaderPrograms(GlslDialect dialect) {
  std::vector<ShaderProgramSource> all;
  // The kinds the renderer links: 0..3 of ShaderKind, 4 the blob shadow.
  for (int kind = 0; kind <= 4; ++kind)
    all.push_back({Str("mesh kind ", kind), StageSource(dialect, false, MeshDefines(kind), kMeshVs),
                   StageSource(dialect, true, MeshDefines(kind), kMeshFs)});
  for (bool textured : {false, true})
    all.push_back({textured ? "UI" : "plain UI", StageSource(dialect, false, UiDefines(textured), kUiVs),
                   StageSource(dialect, true, UiDefines(textured), kUiFs)});
  return all;
}

}  // namespace engine
