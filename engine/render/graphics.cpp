#include "engine/render/graphics.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/core/file_util.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/render/builtin_textures.h"
#include "engine/render/camera.h"
#include "engine/render/imgui_pass.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/ui_draw_list.h"

namespace engine {

namespace {

// ---- shaders ----

// The scene is drawn from merged vertex buffers built on the CPU: vertices in world space,
// lit already (one directional light plus ambient, per vertex), so a batch is one plain
// draw. A software rasteriser runs its vertex stage per instance, which made instancing
// cost more than the merging. A batch's buffers stay on the GPU and are rebuilt only when
// what it holds changed (see UpdateBatch); what stays costly is each visible triangle. One program per shader kind (KIND 0 lit colour
// and car body, 2 parking pattern, 3 unlit sprite, 4 blob shadow), so no pixel pays for a
// dead branch.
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

GLuint Compile(GLenum type, const char* src, const char* what, const std::string& prelude) {
  GLuint s = glCreateShader(type);
  const std::string header = "#version 330 core\n" + prelude;
  const char* parts[2] = {header.c_str(), src};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Debug::LogError(Str("Graphics: ", what, " shader does not compile: ", log));
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint Link(const char* vs, const char* fs, const char* what, const std::string& prelude = "") {
  GLuint v = Compile(GL_VERTEX_SHADER, vs, what, prelude), f = Compile(GL_FRAGMENT_SHADER, fs, what, prelude);
  if (!v || !f) return 0;
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    Debug::LogError(Str("Graphics: ", what, " program does not link: ", log));
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// ---- frame data ----

struct Instance {
  Matrix4x4 model;
  Vector4 color, p0, p1, p2;
};
static_assert(sizeof(Instance) == 32 * sizeof(float));

enum class Pass : std::uint8_t { Opaque = 0, Shadow = 1, Transparent = 2 };

struct DrawItem {
  Pass pass;
  ShaderKind kind;
  int renderQueue;
  int sortingOrder;
  float depth;  // along the view axis
  float reach;  // depth plus the object's size: opaque draws run near and small first
  const Material* material;
  const Mesh* mesh;
  const Texture2D* texture;
  std::uint32_t instance;
};

// 28 bytes: colours as bytes, since the frame target holds bytes anyway.
struct MergedVertex {
  Vector3 position;  // world space
  std::uint32_t color;  // lit, RGBA bytes in memory order
  Vector2 uv;
  std::uint32_t extra;  // pattern: lit line colour and blend coefficient
};

std::uint32_t PackBytes(const Vector4& c) {
  auto b = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  return b(c.x) | (b(c.y) << 8) | (b(c.z) << 16) | (b(c.w) << 24);
}

struct GpuTexture {
  std::uint32_t generation = 0;
  std::uint64_t version = 0;
  GLuint id = 0;
  int width = 0, height = 0;
};

constexpr int kShadowProgram = static_cast<int>(ShaderKind::Count);

struct Lighting {
  Vector3 toLight{0.f};
  Vector3 light{0.f};  // colour times intensity
  Vector3 ambient{0.f};
  bool operator==(const Lighting&) const = default;
};

// Everything the expansion of one item reads, so a batch whose items all match what its
// buffers were built from draws again without touching them.
struct ItemKey {
  Instance in;
  ObjectId mesh;
  std::uint64_t meshVersion;
  ShaderKind kind;
};

bool SameKey(const ItemKey& a, const ItemKey& b) {
  return a.kind == b.kind && a.mesh == b.mesh && a.meshVersion == b.meshVersion &&
         std::memcmp(&a.in, &b.in, sizeof(Instance)) == 0;
}

// A batch's merged vertices kept on the GPU between frames.
struct GpuBatch {
  GLuint vao = 0, vbo = 0, ibo = 0;
  size_t vboCapacity = 0, iboCapacity = 0;
  std::uint32_t indexCount = 0;
  std::vector<ItemKey> keys;  // what the buffers hold, in draw order
  Lighting lighting;
};

struct GraphicsState {
  bool ready = false;
  struct MeshProgram {
    GLuint id = 0;
    GLint viewProj = -1, tex = -1;
  };
  // One per shader kind, then the blob shadow's.
  MeshProgram mesh[kShadowProgram + 1];
  struct UiProgram {
    GLuint id = 0;
    GLint screen = -1, tex = -1;
  };
  UiProgram uiPrograms[2];  // plain colour, textured
  std::vector<GpuBatch> gpuBatches;
  GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
  size_t uiVboCapacity = 0, uiIboCapacity = 0;
  GLuint fbo = 0, colorRb = 0, depthRb = 0;
  int targetW = 0, targetH = 0;
  std::unordered_map<std::uint32_t, GpuTexture> textures;
  // Reused every frame.
  std::vector<DrawItem> items;
  std::vector<std::uint32_t> order;
  std::vector<Instance> instances;
  struct Batch {
    size_t firstItem, endItem;
  };
  std::vector<Batch> batches;
  std::vector<MergedVertex> vertices;
  std::vector<std::uint32_t> indices;
  UiDrawList ui;
  RenderStats stats;
};
GraphicsState& G() {
  static GraphicsState s;
  return s;
}

void EnsureTarget(int w, int h) {
  GraphicsState& g = G();
  w = std::max(w, 1);
  h = std::max(h, 1);
  if (g.fbo && g.targetW == w && g.targetH == h) return;
  if (!g.fbo) {
    glGenFramebuffers(1, &g.fbo);
    glGenRenderbuffers(1, &g.colorRb);
    glGenRenderbuffers(1, &g.depthRb);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, g.colorRb);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, g.depthRb);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, g.colorRb);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depthRb);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Debug::LogError(Str("Graphics: the ", w, "x", h, " frame target is incomplete"));
  g.targetW = w;
  g.targetH = h;
}

GLuint TextureFor(const Texture2D* tex) {
  if (!tex) tex = WhiteTexture();
  GraphicsState& g = G();
  GpuTexture& gt = g.textures[tex->GetId().index];
  if (gt.id && gt.generation == tex->GetId().generation && gt.version == tex->version) return gt.id;
  if (!gt.id) glGenTextures(1, &gt.id);
  glBindTexture(GL_TEXTURE_2D, gt.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (gt.width != tex->width || gt.height != tex->height || gt.generation != tex->GetId().generation)
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width, tex->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, tex->pixels.data());
  else
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, tex->width, tex->height, GL_RGBA, GL_UNSIGNED_BYTE, tex->pixels.data());
  GLint filter = tex->filterLinear ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gt.generation = tex->GetId().generation;
  gt.version = tex->version;
  gt.width = tex->width;
  gt.height = tex->height;
  return gt.id;
}

// The block's value, else the material's, else `fallback`.
Vector4 Resolve(const MaterialPropertyBlock& block, const Material& m, int id, const Vector4& fallback) {
  if (const Vector4* v = block.Find(id)) return *v;
  if (const Vector4* v = m.Values().Find(id)) return *v;
  return fallback;
}

void FillValues(Instance& in, const Material& m, const MaterialPropertyBlock& block) {
  in.color = Resolve(block, m, Shader::ColorId(), Vector4(1.f));
  switch (m.shader()) {
    case ShaderKind::CarBody:
      in.p0 = Resolve(block, m, Shader::AlbedoId(), Vector4(0.f));
      in.p1 = Resolve(block, m, Shader::GrayscaleIntensityId(), Vector4(0.f));
      break;
    case ShaderKind::ParkingPattern:
      in.p0 = Resolve(block, m, Shader::TilingId(), Vector4(1, 1, 0, 0));
      in.p1 = Resolve(block, m, Shader::BlendCoefId(), Vector4(0.f));
      in.p2 = Resolve(block, m, Shader::LineColorId(), Vector4(1.f));
      break;
    case ShaderKind::UnlitSprite: in.p0 = Vector4(0, 0, 1, 1); break;
    default: break;
  }
}

Pass PassOf(const Material& m) {
  return m.shader() == ShaderKind::UnlitSprite || m.renderQueue >= 2500 ? Pass::Transparent : Pass::Opaque;
}

struct ViewInfo {
  Vector3 position{0.f};
  Vector3 forward{0, 0, 1};
  Quaternion rotation{1, 0, 0, 0};
  Vector4 planes[6];      // the frustum's, normals inwards: dot(xyz, p) + w >= 0 inside
  float pixelsPerUnit = 1;  // screen pixels per world unit at distance 1

  ViewInfo(const Camera& cam, const Matrix4x4& viewProj, int targetHeight) {
    const Transform* t = cam.transform();
    position = t->position();
    forward = t->forward();
    rotation = t->rotation();
    for (int i = 0; i < 3; ++i)
      for (int sign = 0; sign < 2; ++sign) {
        Vector4 p;
        for (int c = 0; c < 4; ++c) p[c] = viewProj[c][3] + (sign ? -viewProj[c][i] : viewProj[c][i]);
        planes[i * 2 + sign] = p / glm::length(Vector3(p));
      }
    pixelsPerUnit = static_cast<float>(targetHeight) * 0.5f / std::tan(glm::radians(cam.fieldOfView) * 0.5f);
  }
  bool Visible(const Vector3& centre, float radius) const {
    for (const Vector4& p : planes)
      if (glm::dot(Vector3(p), centre) + p.w < -radius) return false;
    return true;
  }
};

// A sphere around the mesh's bounds as placed by `model`. The sum of the axes' lengths
// holds under any linear map; the diagonal is exact for unsheared ones.
struct Extent {
  Vector3 centre;
  float radius;     // for culling: never too small
  float diagonal;   // for detail: the size on screen
};
Extent ExtentOf(const Mesh* mesh, const Matrix4x4& model) {
  Vector3 lo = mesh ? mesh->boundsMin : Vector3(-0.5f), hi = mesh ? mesh->boundsMax : Vector3(0.5f);
  Vector3 half = (hi - lo) * 0.5f;
  Vector3 a = Vector3(model[0]) * half.x, b = Vector3(model[1]) * half.y, c = Vector3(model[2]) * half.z;
  return {Vector3(model * Vector4((lo + hi) * 0.5f, 1.f)), glm::length(a) + glm::length(b) + glm::length(c),
          std::sqrt(glm::dot(a, a) + glm::dot(b, b) + glm::dot(c, c))};
}

// Below this many pixels of bounding radius on screen a mesh's coarse version differs
// from it by well under half a pixel at the silhouette.
constexpr float kCoarseBelowPixels = 8.f;

const Mesh* DetailFor(const ViewInfo& view, const Mesh* mesh, const Extent& e) {
  if (!mesh || !mesh->coarse) return mesh;
  const float depth = glm::dot(e.centre - view.position, view.forward);
  return depth > e.diagonal && e.diagonal * view.pixelsPerUnit < kCoarseBelowPixels * depth ? mesh->coarse : mesh;
}

// `boundsMesh` orders the item (its own mesh, whatever detail draws).
void AddItem(const ViewInfo& view, const Material& m, const Mesh* boundsMesh, const Mesh* mesh, const Texture2D* tex,
             Pass pass, int sortingOrder, const Instance& in) {
  GraphicsState& g = G();
  Vector3 p(in.model[3]);
  float depth = glm::dot(p - view.position, view.forward);
  Vector3 extent = boundsMesh ? (boundsMesh->boundsMax - boundsMesh->boundsMin) * 0.5f : Vector3(0.5f);
  float radius = glm::length(Vector3(in.model[0]) * extent.x + Vector3(in.model[1]) * extent.y) +
                 glm::length(Vector3(in.model[2]) * extent.z);
  g.items.push_back({pass, m.shader(), m.renderQueue, sortingOrder, depth, depth + radius, &m, mesh, tex,
                     static_cast<std::uint32_t>(g.instances.size())});
  g.instances.push_back(in);
}

void AddBlobShadow(const ViewInfo& view, const Renderer& r, const Mesh* mesh, const Matrix4x4& model) {
  GraphicsState& g = G();
  Vector3 lo = mesh ? mesh->boundsMin : Vector3(-0.5f), hi = mesh ? mesh->boundsMax : Vector3(0.5f);
  Vector3 c = Vector3(model * Vector4((lo + hi) * 0.5f, 1.f));
  Vector3 ax = Vector3(model[0]) * (hi.x - lo.x), az = Vector3(model[2]) * (hi.z - lo.z);
  constexpr float kSpread = 1.35f;
  const Vector3 ground(c.x, RenderSettings::shadowGroundHeight + 0.01f, c.z);
  if (!view.Visible(ground, (glm::length(ax) + glm::length(az)) * kSpread * 0.5f)) return;
  Instance in;
  in.model = Matrix4x4(1.f);
  in.model[0] = Vector4(ax.x * kSpread, 0, ax.z * kSpread, 0);
  in.model[2] = Vector4(az.x * kSpread, 0, az.z * kSpread, 0);
  in.model[3] = Vector4(ground, 1.f);
  in.color = Vector4(0, 0, 0, RenderSettings::shadowStrength);
  in.p0 = Vector4(0, 0, 1, 1);
  static Material shadowMaterial(ShaderKind::UnlitSprite);
  g.items.push_back({Pass::Shadow, ShaderKind::UnlitSprite, 0, r.sortingOrder, 0.f, 0.f, &shadowMaterial,
                     Mesh::Primitive(PrimitiveType::Plane), SoftCircleTexture(), static_cast<std::uint32_t>(g.instances.size())});
  g.instances.push_back(in);
}

void Gather(const ViewInfo& view) {
  GraphicsState& g = G();
  g.items.clear();
  g.instances.clear();
  for (Renderer* r : Renderer::Live()) {
    const Material* m = r->sharedMaterial();
    if (!m) continue;
    Instance in;
    const Mesh* mesh = nullptr;
    const Texture2D* tex = m->mainTexture.Get();
    if (r->rendererType() == Renderer::Type::Sprite) {
      FillValues(in, *m, r->propertyBlock());
      auto* sr = static_cast<SpriteRenderer*>(r);
      const Sprite* s = sr->sprite.Get();
      mesh = Mesh::Primitive(PrimitiveType::Quad);
      Vector2 size = sr->Size();
      Vector2 pivot = s ? s->pivot : Vector2(0.5f);
      in.model = r->localToWorld() * glm::translate(Matrix4x4(1.f), Vector3((0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0)) *
                 glm::scale(Matrix4x4(1.f), Vector3(size, 1.f));
      Vector4 uv = s ? s->uv() : Vector4(0, 0, 1, 1);
      if (sr->flipX) std::swap(uv.x, uv.z);
      if (sr->flipY) std::swap(uv.y, uv.w);
      in.p0 = uv;
      in.color *= Vector4(sr->color.r, sr->color.g, sr->color.b, sr->color.a);
      if (s && s->texture) tex = s->texture;
    } else {
      mesh = static_cast<MeshRenderer*>(r)->ResolvedMesh();
      if (!mesh) continue;
      in.model = r->localToWorld();
    }
    if (r->castBlobShadow) AddBlobShadow(view, *r, mesh, in.model);
    const Extent e = ExtentOf(mesh, in.model);
    if (!view.Visible(e.centre, e.radius)) continue;
    if (r->rendererType() != Renderer::Type::Sprite) FillValues(in, *m, r->propertyBlock());
    AddItem(view, *m, mesh, DetailFor(view, mesh, e), tex, PassOf(*m), r->sortingOrder, in);
  }

  // Particles: billboards face the camera; cubes keep their own axes.
  const Matrix4x4 facing = glm::mat4_cast(view.rotation);
  for (ParticleSystem* ps : ParticleSystem::Live()) {
    int n = ps->particleCount();
    if (n == 0) continue;
    const Material* m = ps->material.Get();
    if (!m) m = ParticleSystem::DefaultMaterial();
    bool cubes = ps->renderMode == ParticleSystemRenderMode::Cube;
    const Mesh* mesh = Mesh::Primitive(cubes ? PrimitiveType::Box : PrimitiveType::Quad);
    const bool local = ps->simulationSpace == ParticleSystemSimulationSpace::Local;
    const Matrix4x4 toWorld = local ? ps->transform()->localToWorldMatrix() : Matrix4x4(1.f);
    Instance in;
    FillValues(in, *m, MaterialPropertyBlock{});
    const Vector4 tint = in.color;
    const Particle* parts = ps->Particles();
    for (int i = 0; i < n; ++i) {
      const Particle& p = parts[i];
      Vector3 pos = local ? Vector3(toWorld * Vector4(p.position, 1.f)) : p.position;
      float size = ps->SizeOf(p);
      if (cubes) {
        in.model = glm::translate(Matrix4x4(1.f), pos) * glm::mat4_cast(ps->transform()->rotation()) *
                   glm::scale(Matrix4x4(1.f), Vector3(size));
      } else {
        Matrix4x4 spin = p.rotation != 0.f ? glm::mat4_cast(Quat::AngleAxis(p.rotation, Vec3::forward)) : Matrix4x4(1.f);
        in.model = glm::translate(Matrix4x4(1.f), pos) * facing * spin * glm::scale(Matrix4x4(1.f), Vector3(size));
      }
      if (!view.Visible(pos, std::abs(size))) continue;
      Color c = ps->ColorOf(p);
      in.color = tint * Vector4(c.r, c.g, c.b, c.a);
      AddItem(view, *m, mesh, mesh, m->mainTexture.Get(), cubes ? PassOf(*m) : Pass::Transparent, 0, in);
    }
  }
}

// Lit colour and car body differ only in the CPU-side colour: one program serves both.
ShaderKind ProgramOf(ShaderKind kind) { return kind == ShaderKind::CarBody ? ShaderKind::LitColor : kind; }

// The lot's pattern goes first: it covers much of the screen and hides the asphalt below.
int OpaqueRank(ShaderKind kind) {
  switch (ProgramOf(kind)) {
    case ShaderKind::ParkingPattern: return 0;
    case ShaderKind::LitColor: return 1;
    default: return 2;
  }
}

bool Before(const DrawItem& a, const DrawItem& b) {
  if (a.pass != b.pass) return a.pass < b.pass;
  if (a.pass == Pass::Transparent) {
    if (a.renderQueue != b.renderQueue) return a.renderQueue < b.renderQueue;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;  // far first
  }
  if (ProgramOf(a.kind) != ProgramOf(b.kind)) return OpaqueRank(a.kind) < OpaqueRank(b.kind);
  if (a.texture != b.texture) return a.texture < b.texture;
  // Within a program, near and small first: the depth test then rejects the ground hidden
  // under the cars before it costs any shading (a software rasteriser is fill-bound).
  if (a.pass == Pass::Opaque && a.reach != b.reach) return a.reach < b.reach;
  if (a.kind != b.kind) return a.kind < b.kind;
  if (a.material != b.material) return a.material < b.material;
  if (a.mesh != b.mesh) return a.mesh < b.mesh;
  if (a.texture != b.texture) return a.texture < b.texture;
  return a.instance < b.instance;
}

bool SameBatch(const DrawItem& a, const DrawItem& b) {
  if (a.pass != b.pass || ProgramOf(a.kind) != ProgramOf(b.kind)) return false;
  // Textures only matter to the sprite program.
  return a.kind != ShaderKind::UnlitSprite || a.texture == b.texture;
}

void SetPassState(Pass pass) {
  if (pass == Pass::Opaque) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
  } else {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Sprites are flat cards seen from either side (a guide arrow laid flat over a car).
    if (pass == Pass::Transparent) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    if (pass == Pass::Shadow) {
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(-1.f, -1.f);
    } else {
      glDisable(GL_POLYGON_OFFSET_FILL);
    }
  }
}

// Appends the item's mesh in world space, lit, to the merged buffers.
void Expand(const DrawItem& item, const Instance& in, const Lighting& lit) {
  GraphicsState& g = G();
  const Mesh& mesh = *item.mesh;
  const Matrix4x4& m = in.model;
  const Vector3 c0(m[0]), c1(m[1]), c2(m[2]), t(m[3]);
  // The cofactor matrix is the inverse transpose up to scale: right for scaled parts.
  const glm::mat3 normalMatrix(glm::cross(c1, c2), glm::cross(c2, c0), glm::cross(c0, c1));
  Vector3 base(in.color);
  if (item.kind == ShaderKind::CarBody) {
    base += Vector3(in.p0);
    float grey = glm::dot(base, Vector3(0.299f, 0.587f, 0.114f));
    base = glm::mix(base, Vector3(grey), std::clamp(in.p1.x, 0.f, 1.f));
  }
  const std::uint32_t spriteColor = PackBytes(in.color);
  const auto first = static_cast<std::uint32_t>(g.vertices.size());
  for (const MeshVertex& v : mesh.vertices) {
    MergedVertex& out = g.vertices.emplace_back();
    out.position = c0 * v.position.x + c1 * v.position.y + c2 * v.position.z + t;
    if (item.kind == ShaderKind::UnlitSprite) {
      out.color = spriteColor;
      out.uv = Vector2(in.p0.x + (in.p0.z - in.p0.x) * v.uv.x, in.p0.y + (in.p0.w - in.p0.y) * v.uv.y);
      out.extra = 0;
      continue;
    }
    Vector3 n = normalMatrix * v.normal;
    float len2 = glm::dot(n, n);
    float d = len2 > 0.f ? std::max(glm::dot(n, lit.toLight), 0.f) / std::sqrt(len2) : 0.f;
    Vector3 light = lit.ambient + lit.light * d;
    out.color = PackBytes(Vector4(base * light, in.color.w));
    if (item.kind == ShaderKind::ParkingPattern) {
      out.uv = v.uv * glm::max(Vector2(in.p0), Vector2(0.001f));
      out.extra = PackBytes(Vector4(Vector3(in.p2) * light, in.p1.x));
    } else {
      out.uv = v.uv;
      out.extra = 0;
    }
  }
  for (std::uint32_t i : mesh.indices) g.indices.push_back(first + i);
}

// Fresh storage on every upload: writing into storage an earlier frame may still be drawing
// from would make the driver wait for that frame first.
template <class T>
void Stream(GLenum target, size_t& capacity, const std::vector<T>& data) {
  const size_t bytes = data.size() * sizeof(T);
  capacity = std::max(bytes, capacity);
  glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data.data());
}

// A vertex array with its own vertex and index buffers, left bound for the attribute setup.
void MakeVertexArray(GLuint& vao, GLuint& vbo, GLuint& ibo) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ibo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
}

void MakeBatchBuffers(GpuBatch& b) {
  MakeVertexArray(b.vao, b.vbo, b.ibo);
  const GLint stride = sizeof(MergedVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MergedVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(MergedVertex, color)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MergedVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(MergedVertex, extra)));
}

void ReleaseBatchBuffers(GpuBatch& b) {
  glDeleteVertexArrays(1, &b.vao);
  glDeleteBuffers(1, &b.vbo);
  glDeleteBuffers(1, &b.ibo);
}

ItemKey KeyOf(const DrawItem& item, const Instance& in) {
  ItemKey k;
  k.in = in;
  k.mesh = item.mesh->GetId();
  k.meshVersion = item.mesh->version;
  k.kind = item.kind;
  return k;
}

// Rebuilds and uploads the batch's buffers only when one of its items moved, changed its
// values or mesh, or the batch holds other items than last frame (or the light changed).
void UpdateBatch(GpuBatch& gb, const GraphicsState::Batch& b, const Lighting& lit) {
  GraphicsState& g = G();
  const size_t count = b.endItem - b.firstItem;
  bool same = gb.vao && gb.keys.size() == count && gb.lighting == lit;
  for (size_t i = 0; same && i < count; ++i) {
    const DrawItem& item = g.items[g.order[b.firstItem + i]];
    same = SameKey(gb.keys[i], KeyOf(item, g.instances[item.instance]));
  }
  if (same) return;
  if (!gb.vao) MakeBatchBuffers(gb);
  g.vertices.clear();
  g.indices.clear();
  gb.keys.clear();
  for (size_t i = b.firstItem; i < b.endItem; ++i) {
    const DrawItem& item = g.items[g.order[i]];
    const Instance& in = g.instances[item.instance];
    Expand(item, in, lit);
    gb.keys.push_back(KeyOf(item, in));
  }
  gb.lighting = lit;
  gb.indexCount = static_cast<std::uint32_t>(g.indices.size());
  glBindVertexArray(gb.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gb.vbo);
  Stream(GL_ARRAY_BUFFER, gb.vboCapacity, g.vertices);
  Stream(GL_ELEMENT_ARRAY_BUFFER, gb.iboCapacity, g.indices);
}

}  // namespace

bool Graphics::Init() {
  GraphicsState& g = G();
  if (g.ready) return true;
  for (size_t k = 0; k < std::size(g.mesh); ++k) {
    auto& p = g.mesh[k];
    const char* what = static_cast<int>(k) == kShadowProgram ? "blob shadow" : ShaderKindName(static_cast<ShaderKind>(k));
    p.id = Link(kMeshVs, kMeshFs, what, Str("#define KIND ", k, "\n"));
    if (!p.id) return false;
    p.viewProj = glGetUniformLocation(p.id, "uViewProj");
    p.tex = glGetUniformLocation(p.id, "uTex");
  }
  for (int textured = 0; textured < 2; ++textured) {
    auto& p = g.uiPrograms[textured];
    p.id = Link(kUiVs, kUiFs, textured ? "UI" : "plain UI", Str("#define TEXTURED ", textured, "\n"));
    if (!p.id) return false;
    p.screen = glGetUniformLocation(p.id, "uScreen");
    p.tex = glGetUniformLocation(p.id, "uTex");
  }
  MakeVertexArray(g.uiVao, g.uiVbo, g.uiIbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, rgba)));
  glBindVertexArray(0);
  EnsureTarget(Screen::width, Screen::height);
  g.ready = true;
  return true;
}

void Graphics::Shutdown() {
  GraphicsState& g = G();
  if (!g.ready) return;
  ImGuiPass::ReleaseGl();
  for (auto& [k, t] : g.textures) glDeleteTextures(1, &t.id);
  for (GpuBatch& b : g.gpuBatches)
    if (b.vao) ReleaseBatchBuffers(b);
  glDeleteVertexArrays(1, &g.uiVao);
  glDeleteBuffers(1, &g.uiVbo);
  glDeleteBuffers(1, &g.uiIbo);
  glDeleteFramebuffers(1, &g.fbo);
  glDeleteRenderbuffers(1, &g.colorRb);
  glDeleteRenderbuffers(1, &g.depthRb);
  for (auto& p : g.mesh) glDeleteProgram(p.id);
  for (auto& p : g.uiPrograms) glDeleteProgram(p.id);
  g = GraphicsState{};
}

bool Graphics::IsReady() { return G().ready; }

void Graphics::BindFrameTarget() {
  GraphicsState& g = G();
  if (!g.ready) return;
  EnsureTarget(Screen::width, Screen::height);
  glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
  glViewport(0, 0, g.targetW, g.targetH);
}

void Graphics::RenderScene() {
  GraphicsState& g = G();
  if (!g.ready) return;
  g.stats = RenderStats{};
  BindFrameTarget();
  Camera* cam = Camera::main();
  Color sky = cam ? cam->backgroundColor : Color(0.08f, 0.08f, 0.1f, 1.f);
  glClearColor(sky.r, sky.g, sky.b, 1.f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!cam) return;

  const Matrix4x4 viewProj = cam->ProjectionMatrix() * cam->ViewMatrix();
  const ViewInfo view(*cam, viewProj, g.targetH);
  Gather(view);
  if (g.items.empty()) return;

  g.order.resize(g.items.size());
  for (std::uint32_t i = 0; i < g.order.size(); ++i) g.order[i] = i;
  std::sort(g.order.begin(), g.order.end(), [&](std::uint32_t a, std::uint32_t b) { return Before(g.items[a], g.items[b]); });
  // A batch is a run of items sharing pass, program and texture, in draw order.
  g.batches.clear();
  for (size_t start = 0; start < g.order.size();) {
    const DrawItem& first = g.items[g.order[start]];
    size_t end = start + 1;
    while (end < g.order.size() && SameBatch(first, g.items[g.order[end]])) ++end;
    g.batches.push_back({start, end});
    start = end;
  }
  if (g.gpuBatches.size() < g.batches.size()) g.gpuBatches.resize(g.batches.size());
  const Lighting lit{-glm::normalize(RenderSettings::lightDirection),
                     Vector3(RenderSettings::lightColor.r, RenderSettings::lightColor.g, RenderSettings::lightColor.b) *
                         RenderSettings::lightIntensity,
                     Vector3(RenderSettings::ambientLight.r, RenderSettings::ambientLight.g, RenderSettings::ambientLight.b)};
  for (size_t i = 0; i < g.batches.size(); ++i) UpdateBatch(g.gpuBatches[i], g.batches[i], lit);

  for (auto& p : g.mesh) {
    glUseProgram(p.id);
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniform1i(p.tex, 0);
  }
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Primitives wind clockwise seen from outside; culling halves the rasteriser's work.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);

  int program = -1;
  int pass = -1;
  for (size_t i = 0; i < g.batches.size(); ++i) {
    const GraphicsState::Batch& b = g.batches[i];
    const GpuBatch& gb = g.gpuBatches[i];
    const DrawItem& first = g.items[g.order[b.firstItem]];
    if (static_cast<int>(first.pass) != pass) {
      pass = static_cast<int>(first.pass);
      SetPassState(first.pass);
    }
    int wanted = first.pass == Pass::Shadow ? kShadowProgram : static_cast<int>(ProgramOf(first.kind));
    if (wanted != program) {
      program = wanted;
      glUseProgram(g.mesh[static_cast<size_t>(program)].id);
    }
    glBindTexture(GL_TEXTURE_2D, TextureFor(first.texture));
    glBindVertexArray(gb.vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(gb.indexCount), GL_UNSIGNED_INT, nullptr);
    ++g.stats.drawCalls;
  }
  g.stats.instances = static_cast<int>(g.order.size());
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void Graphics::RenderUi() {
  GraphicsState& g = G();
  if (!g.ready) return;
  auto& fill = UiDrawSource::Fill();
  if (!fill) return;
  g.ui.Clear();
  fill(g.ui);
  if (g.ui.indices.empty()) return;
  BindFrameTarget();
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (const auto& p : g.uiPrograms) {
    glUseProgram(p.id);
    glUniform2f(p.screen, static_cast<float>(g.targetW), static_cast<float>(g.targetH));
    if (p.tex >= 0) glUniform1i(p.tex, 0);
  }
  int program = -1;
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(g.uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.uiVbo);
  Stream(GL_ARRAY_BUFFER, g.uiVboCapacity, g.ui.vertices);
  Stream(GL_ELEMENT_ARRAY_BUFFER, g.uiIboCapacity, g.ui.indices);
  for (const UiDrawCommand& c : g.ui.commands) {
    if (c.indexCount == 0) continue;
    const int wanted = c.texture ? 1 : 0;
    if (wanted != program) {
      program = wanted;
      glUseProgram(g.uiPrograms[program].id);
    }
    if (c.texture) glBindTexture(GL_TEXTURE_2D, TextureFor(c.texture));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<size_t>(c.firstIndex) * sizeof(std::uint32_t)));
    ++g.stats.drawCalls;
  }
  g.stats.uiTriangles = static_cast<int>(g.ui.indices.size() / 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

void Graphics::RenderFrame() {
  RenderScene();
  RenderUi();
  ImGuiPass::Draw();
}

void Graphics::BlitToWindow() {
  GraphicsState& g = G();
  if (!g.ready) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, g.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, g.targetW, g.targetH, 0, 0, g.targetW, g.targetH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
}

void Graphics::Finish() {
  if (G().ready) glFinish();
}

bool Graphics::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  GraphicsState& g = G();
  if (!g.ready || !g.fbo) return false;
  width = g.targetW;
  height = g.targetH;
  const size_t row = static_cast<size_t>(width) * 4;
  rgba.resize(row * static_cast<size_t>(height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, g.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL reads bottom row first; images store the top row first.
  std::vector<std::uint8_t> tmp(row);
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* a = &rgba[static_cast<size_t>(y) * row];
    std::uint8_t* b = &rgba[static_cast<size_t>(height - 1 - y) * row];
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

bool Graphics::SaveScreenshot(const std::string& path) {
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  if (!ReadPixels(rgba, w, h)) {
    Debug::LogError(Str("Graphics: no frame to save as ", path));
    return false;
  }
  return WritePng(path, w, h, rgba);
}

const RenderStats& Graphics::LastFrameStats() { return G().stats; }

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    Debug::LogError(Str("WritePng: ", path, ": no pixels to write"));
    return false;
  }
  std::string data;
  auto append = [](void* context, void* bytes, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(bytes), static_cast<size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &data, width, height, 4, rgba.data(), width * 4)) {
    Debug::LogError(Str("WritePng: ", path, ": encoding failed"));
    return false;
  }
  if (!WriteFileAtomic(path, data)) {
    Debug::LogError(Str("WritePng: cannot write ", path));
    return false;
  }
  return true;
}

}  // namespace engine
