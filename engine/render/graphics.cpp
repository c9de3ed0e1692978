#include "engine/render/graphics.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/platform/gl.h"
#include "engine/render/builtin_textures.h"
#include "engine/render/camera.h"
#include "engine/render/draw_queue.h"
#include "engine/render/frame_changes.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/imgui_pass.h"
#include "engine/render/merged_vertices.h"
#include "engine/platform/pixel_rect.h"
#include "engine/render/scene_view.h"
#include "engine/render/ui_draw_list.h"

namespace engine {

namespace {

struct GpuTexture {
  std::uint32_t generation = 0;
  std::uint64_t version = 0;
  GLuint id = 0;
  int width = 0, height = 0;
};


// A batch's merged vertices kept on the GPU between frames; rebuilt only when what it
// holds changed (see UpdateBatch), so what stays costly is each visible triangle.
struct GpuBatch {
  GLuint vao = 0, vbo = 0, ibo = 0;
  size_t vboCapacity = 0, iboCapacity = 0;
  std::uint32_t indexCount = 0;
  std::vector<ItemKey> keys;  // what the buffers hold, in draw order
  std::vector<WorldBox> boxes;  // around each item's vertices (empty when lo > hi)
  Lighting lighting;
};

struct GraphicsState {
  bool ready = false;
  GraphicsDeviceInfo device;
  // Programs are linked on first use: a software rasteriser compiles each to machine
  // code, and a scene rarely needs all of them (kinds that differ only in their vertices
  // share the lit program).
  struct Program {
    GLuint id = 0;
    GLint matrixOrScreen = -1, tex = -1;
    bool failed = false;  // logged once; its draws are skipped
  };
  // One per shader kind, then the blob shadow's.
  Program mesh[ShaderKinds::kMaxPrograms];
  Program uiPrograms[2];  // plain colour, textured
  std::vector<GpuBatch> gpuBatches;
  GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
  size_t uiVboCapacity = 0, uiIboCapacity = 0;
  GLuint fbo = 0, colorRb = 0, depthRb = 0;
  int targetW = 0, targetH = 0;
  // The kept layer: the settled batches drawn alone, and what they were drawn with.
  struct Layer {
    GLuint fbo = 0, colorRb = 0, depthRb = 0;
    int w = 0, h = 0;
    bool valid = false;
    size_t batches = 0;
    Matrix4x4 viewProj{0.f};
    Color sky;
    Lighting lighting;
    ShownDraws draws;  // what it shows
  } layer;
  bool keepLayer = true;
  // The frame target holds the kept layer, the draws of `moving` shown on it and `keptUi`
  // over both, so a frame that differs only where things move redraws only there (and one
  // where nothing moves is left as it is).
  bool frameKept = false;
  ShownDraws moving;
  // The scene's part that draws over the kept layer, put off until the UI pass knows
  // whether the frame can be redrawn in part.
  struct Pending {
    bool active = false;
    bool partial = false;   // the frame target holds this very layer (see frameKept)
    size_t firstMoving = 0;
    PixelRegion changed;    // where this frame's moving draws differ from the shown ones
    Matrix4x4 viewProj{1.f};
  } pending;
  // What changed in the frame target since it was last copied to the window.
  PixelRect unshown;
  UiDrawList keptUi;
  bool uiBuffersKept = false;  // the UI's buffers hold keptUi
  std::vector<std::uint64_t> keptUiTextures;  // version of each command's texture
  std::unordered_map<std::uint32_t, GpuTexture> textures;
  // Reused every frame.
  DrawQueue queue;
  std::vector<MergedVertex> vertices;
  std::vector<std::uint32_t> indices;
  UiDrawList ui;
  RenderStats stats;
  // A camera drawn into a picture of its own (RenderCameraToImage): its own target, queue
  // and buffers, so the frame's kept layer and batches stay as they were.
  struct Capture {
    GLuint fbo = 0, colorRb = 0, depthRb = 0;
    int w = 0, h = 0;
    DrawQueue queue;
    std::vector<GpuBatch> gpuBatches;
  } capture;
};
GraphicsState& State() {
  static GraphicsState s;
  return s;
}

// (Re)allocates a colour + depth target of this size; true when it did (contents lost).
bool EnsureTarget(GLuint& fbo, GLuint& colorRb, GLuint& depthRb, int& curW, int& curH, int w, int h) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  if (fbo && curW == w && curH == h) return false;
  if (!fbo) {
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &colorRb);
    glGenRenderbuffers(1, &depthRb);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, colorRb);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, depthRb);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Debug::LogError(Str("Graphics: the ", w, "x", h, " frame target is incomplete"));
  curW = w;
  curH = h;
  return true;
}

void EnsureTarget(int w, int h) {
  GraphicsState& g = State();
  if (EnsureTarget(g.fbo, g.colorRb, g.depthRb, g.targetW, g.targetH, w, h)) {
    g.frameKept = false;
    g.unshown = PixelRect::Whole(g.targetW, g.targetH);
  }
}

void BindTarget() {
  GraphicsState& g = State();
  EnsureTarget(Screen::width, Screen::height);
  glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
  glViewport(0, 0, g.targetW, g.targetH);
}

// Copies the part `r` of the kept layer, colour and depth, into the frame target (the two
// have the same size and formats, and nothing clips the copy: the driver can copy memory).
void CopyLayer(const PixelRect& r) {
  GraphicsState& g = State();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, g.layer.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g.fbo);
  glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT,
                    GL_NEAREST);
  BindTarget();
}

// A plain-colour command whose every vertex is opaque needs no blending: a software
// rasteriser then writes its pixels without reading the ones below (same result).
bool OpaquePlain(const UiDrawList& ui, const UiDrawCommand& c) {
  if (c.texture) return false;
  for (std::uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i)
    if ((ui.vertices[ui.indices[i]].rgba & 0xffu) != 0xffu) return false;
  return true;
}

// The pixels a UI triangle can touch, a pixel wider all round.
PixelRect UiTriangleRect(const UiDrawList& list, const std::uint32_t* corner) {
  Vector2 lo = list.vertices[corner[0]].position, hi = lo;
  for (int k = 1; k < 3; ++k) {
    lo = glm::min(lo, list.vertices[corner[k]].position);
    hi = glm::max(hi, list.vertices[corner[k]].position);
  }
  // Far off screen: clamped before converting (the caller clamps to the target).
  auto pixel = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
  return {pixel(std::floor(lo.x)) - 1, pixel(std::floor(lo.y)) - 1, pixel(std::ceil(hi.x)) + 1,
          pixel(std::ceil(hi.y)) + 1};
}

// Compares the UI list with the one the kept frame shows. False when they differ in their
// make-up (other triangles, commands or textures): the whole frame must be drawn anew.
// Otherwise adds to `changed` every triangle that moved, changed colour or texture
// contents, where it was and where it is (nothing when the two are the same).
bool UiChangeSinceKept(PixelRegion& changed) {
  const GraphicsState& g = State();
  const UiDrawList& a = g.ui;
  const UiDrawList& b = g.keptUi;
  if (a.vertices.size() != b.vertices.size() || a.indices != b.indices || a.commands.size() != b.commands.size())
    return false;
  for (size_t i = 0; i < a.commands.size(); ++i) {
    const UiDrawCommand &x = a.commands[i], &y = b.commands[i];
    if (x.texture != y.texture || x.firstIndex != y.firstIndex || x.indexCount != y.indexCount) return false;
    const bool newPixels = x.texture && x.texture->version != g.keptUiTextures[i];
    for (std::uint32_t t = x.firstIndex; t + 2 < x.firstIndex + x.indexCount; t += 3) {
      const std::uint32_t* corner = &a.indices[t];
      bool same = !newPixels;
      for (int k = 0; k < 3 && same; ++k)
        same = std::memcmp(&a.vertices[corner[k]], &b.vertices[corner[k]], sizeof(UiVertex)) == 0;
      if (same) continue;
      changed.Add(UiTriangleRect(a, corner).ClampedTo(g.targetW, g.targetH));
      changed.Add(UiTriangleRect(b, corner).ClampedTo(g.targetW, g.targetH));
    }
  }
  return true;
}

void KeepUi() {
  GraphicsState& g = State();
  g.keptUi.vertices = g.ui.vertices;
  g.keptUi.indices = g.ui.indices;
  g.keptUi.commands = g.ui.commands;
  g.keptUiTextures.clear();
  for (const UiDrawCommand& c : g.ui.commands) g.keptUiTextures.push_back(c.texture ? c.texture->version : 0);
}

void ReleaseTarget(GLuint fbo, GLuint colorRb, GLuint depthRb) {
  glDeleteFramebuffers(1, &fbo);
  glDeleteRenderbuffers(1, &colorRb);
  glDeleteRenderbuffers(1, &depthRb);
}

GLuint TextureFor(const Texture2D* tex) {
  if (!tex) tex = WhiteTexture();
  GraphicsState& g = State();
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
    // Sprites are flat cards seen from either side (a guide arrow laid flat over an object).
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


// Fresh storage on every upload: writing into storage an earlier frame may still be drawing
// from would make the driver wait for that frame first.
template <class T>
void Stream(GLenum target, size_t& capacity, const std::vector<T>& data) {
  const size_t bytes = data.size() * sizeof(T);
  capacity = std::max(bytes, capacity);
  glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data.data());
  ++State().stats.bufferUploads;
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

// Links the program on first use; false when it does not link (logged then).
bool EnsureProgram(GraphicsState::Program& p, bool ui, int index) {
  if (p.id) return true;
  if (p.failed) return false;
  if (ui) {
    p.id = LinkUiProgram(index != 0);
  } else {
    p.id = LinkMeshProgram(index);
  }
  if (!p.id) {
    p.failed = true;
    return false;
  }
  p.matrixOrScreen = glGetUniformLocation(p.id, ui ? "uScreen" : "uViewProj");
  p.tex = glGetUniformLocation(p.id, "uTex");
  return true;
}

bool UseMeshProgram(int index, const Matrix4x4& viewProj) {
  GraphicsState::Program& p = State().mesh[static_cast<size_t>(index)];
  if (!EnsureProgram(p, false, index)) return false;
  glUseProgram(p.id);
  glUniformMatrix4fv(p.matrixOrScreen, 1, GL_FALSE, &viewProj[0][0]);
  glUniform1i(p.tex, 0);
  return true;
}

bool UseUiProgram(int textured) {
  GraphicsState& g = State();
  GraphicsState::Program& p = g.uiPrograms[textured];
  if (!EnsureProgram(p, true, textured)) return false;
  glUseProgram(p.id);
  glUniform2f(p.matrixOrScreen, static_cast<float>(g.targetW), static_cast<float>(g.targetH));
  if (p.tex >= 0) glUniform1i(p.tex, 0);
  return true;
}

// Where a world box falls on the target, a pixel wider all round than what rasterising it
// can touch; the whole target when part of the box lies behind the camera.
PixelRect ScreenRectOf(const Vector3& lo, const Vector3& hi, const Matrix4x4& viewProj, int w, int h) {
  if (lo.x > hi.x) return {};
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (int i = 0; i < 8; ++i) {
    const Vector4 c = viewProj * Vector4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.f);
    if (!(c.w > 1e-4f)) return PixelRect::Whole(w, h);
    const float x = (c.x / c.w * 0.5f + 0.5f) * static_cast<float>(w);
    const float y = (c.y / c.w * 0.5f + 0.5f) * static_cast<float>(h);
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  // Far outside the target: clamp before converting, the result is empty or the edge.
  auto pixel = [](float v, float limit) { return static_cast<int>(std::clamp(v, -2.f, limit + 2.f)); };
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  const PixelRect r{pixel(std::floor(minX), fw) - 1, pixel(std::floor(minY), fh) - 1, pixel(std::ceil(maxX), fw) + 1,
                    pixel(std::ceil(maxY), fh) + 1};
  return r.ClampedTo(w, h);
}

// Rebuilds and uploads the batch's buffers only when one of its items moved, changed its
// values or mesh, or the batch holds other items than last frame (or the light changed).
// True when it did.
bool UpdateBatch(const DrawQueue& q, GpuBatch& gb, const DrawQueue::Batch& b, const Lighting& lit) {
  GraphicsState& g = State();
  if (gb.vao && gb.lighting == lit && q.Matches(b, gb.keys)) return false;
  if (!gb.vao) MakeBatchBuffers(gb);
  g.vertices.clear();
  g.indices.clear();
  gb.keys.clear();
  gb.boxes.clear();
  for (size_t i = b.firstItem; i < b.endItem; ++i) {
    const DrawItem& item = q.ItemAt(i);
    const Instance& in = q.InstanceOf(item);
    const size_t first = g.vertices.size();
    AppendMerged(item, in, lit, g.vertices, g.indices);
    gb.keys.push_back(KeyOf(item, in));
    WorldBox box{Vector3(1.f), Vector3(-1.f)};
    if (first < g.vertices.size()) box.lo = box.hi = g.vertices[first].position;
    for (size_t v = first; v < g.vertices.size(); ++v) {
      box.lo = glm::min(box.lo, g.vertices[v].position);
      box.hi = glm::max(box.hi, g.vertices[v].position);
    }
    gb.boxes.push_back(box);
  }
  gb.lighting = lit;
  gb.indexCount = static_cast<std::uint32_t>(g.indices.size());
  glBindVertexArray(gb.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gb.vbo);
  Stream(GL_ARRAY_BUFFER, gb.vboCapacity, g.vertices);
  Stream(GL_ELEMENT_ARRAY_BUFFER, gb.iboCapacity, g.indices);
  return true;
}

// Draws batches [from, to) of a queue from their GPU buffers. The pass state and program
// are set anew at the first batch.
void DrawBatches(const DrawQueue& q, const std::vector<GpuBatch>& gpuBatches, size_t from, size_t to,
                 const Matrix4x4& viewProj) {
  GraphicsState& g = State();
  int program = -1;
  bool programReady = false;
  int pass = -1;
  for (size_t i = from; i < to; ++i) {
    const DrawQueue::Batch& b = q.batches[i];
    const GpuBatch& gb = gpuBatches[i];
    const DrawItem& first = q.ItemAt(b.firstItem);
    if (static_cast<int>(first.pass) != pass) {
      pass = static_cast<int>(first.pass);
      SetPassState(first.pass);
    }
    int wanted = first.pass == Pass::Shadow ? ShaderKinds::kBlobShadowProgram : ProgramOf(first.kind);
    if (wanted != program) {
      program = wanted;
      programReady = UseMeshProgram(program, viewProj);
    }
    if (!programReady) continue;
    glBindTexture(GL_TEXTURE_2D, TextureFor(first.texture));
    glBindVertexArray(gb.vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(gb.indexCount), GL_UNSIGNED_INT, nullptr);
    ++g.stats.drawCalls;
  }
}

// Lists the draws of batches [from, to) as their pixels see them; a batch draws with its
// first item's texture.
void ListDraws(ShownDraws& draws, size_t from, size_t to, const Matrix4x4& viewProj) {
  const GraphicsState& g = State();
  draws.Begin();
  for (size_t i = from; i < to; ++i) {
    const GpuBatch& gb = g.gpuBatches[i];
    const DrawItem& first = g.queue.ItemAt(g.queue.batches[i].firstItem);
    const Texture2D* tex = first.texture;
    const ObjectId texId = tex ? tex->GetId() : ObjectId{};
    const std::uint64_t texVersion = tex ? tex->version : 0;
    for (size_t k = 0; k < gb.keys.size(); ++k)
      draws.Add(gb.keys[k], texId, texVersion, first.pass,
                ScreenRectOf(gb.boxes[k].lo, gb.boxes[k].hi, viewProj, g.targetW, g.targetH));
  }
}

void ClearTo(const Color& sky, float alpha = 1.f) {
  glClearColor(sky.r, sky.g, sky.b, alpha);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void BeginSceneState() {
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Primitives wind clockwise seen from outside; culling halves the rasteriser's work.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
}

void EndSceneState() {
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// Sends the UI list to its buffers.
void UploadUiList() {
  GraphicsState& g = State();
  if (g.ui.indices.empty()) return;
  glBindVertexArray(g.uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.uiVbo);
  Stream(GL_ARRAY_BUFFER, g.uiVboCapacity, g.ui.vertices);
  Stream(GL_ELEMENT_ARRAY_BUFFER, g.uiIboCapacity, g.ui.indices);
  glBindVertexArray(0);
}

// Draws the UI list from its buffers (UploadUiList).
void DrawUiList() {
  GraphicsState& g = State();
  if (g.ui.indices.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  bool blending = true;
  int program = -1;
  bool programReady = false;
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(g.uiVao);
  for (const UiDrawCommand& c : g.ui.commands) {
    if (c.indexCount == 0) continue;
    const int wanted = c.texture ? 1 : 0;
    if (wanted != program) {
      program = wanted;
      programReady = UseUiProgram(program);
    }
    if (!programReady) continue;
    if (c.texture) glBindTexture(GL_TEXTURE_2D, TextureFor(c.texture));
    const bool blend = !OpaquePlain(g.ui, c);
    if (blend != blending) {
      blending = blend;
      if (blend) glEnable(GL_BLEND);
      else glDisable(GL_BLEND);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<size_t>(c.firstIndex) * sizeof(std::uint32_t)));
    ++g.stats.drawCalls;
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

// Draws the put-off part of the scene over the kept layer: all of the frame target, or
// only the rectangles of `parts` (the rest already shows this frame), each on its own. The
// UI is drawn with it when `withUi` (from its buffers as they are unless `uploadUi`), so
// that the target again holds layer, moving draws and UI (see frameKept).
void Compose(const PixelRegion& parts, bool withUi, bool uploadUi) {
  GraphicsState& g = State();
  GraphicsState::Pending& p = g.pending;
  p.active = false;
  if (withUi && uploadUi) UploadUiList();
  const PixelRect whole = PixelRect::Whole(g.targetW, g.targetH);
  for (int i = 0; i < parts.Count(); ++i) {
    const PixelRect& part = parts[i];
    CopyLayer(part);  // before the scissor: it would clip the copy too (and cost a shaded pass)
    const bool clipped = !(part == whole);
    if (clipped) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(part.x0, part.y0, part.Width(), part.Height());
    }
    BeginSceneState();
    DrawBatches(g.queue, g.gpuBatches, p.firstMoving, g.queue.batches.size(), p.viewProj);
    EndSceneState();
    if (withUi) DrawUiList();
    if (clipped) glDisable(GL_SCISSOR_TEST);
    g.unshown = g.unshown.United(part);
    g.stats.redrawnPixels += static_cast<long long>(part.Width()) * part.Height();
  }
  g.stats.redrawnParts = parts.Count();
  g.moving.Shown();
}

PixelRegion WholeRegion() {
  const GraphicsState& g = State();
  PixelRegion r;
  r.Add(PixelRect::Whole(g.targetW, g.targetH));
  return r;
}

// Reads a target's colour as RGBA8, top row first.
void ReadTarget(GLuint fbo, int width, int height, std::vector<std::uint8_t>& rgba) {
  const size_t row = static_cast<size_t>(width) * 4;
  rgba.resize(row * static_cast<size_t>(height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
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
}

// Makes the frame target hold this frame's scene when RenderUi did not follow RenderScene.
void ResolvePending() {
  GraphicsState& g = State();
  if (!g.pending.active) return;
  g.frameKept = false;
  Compose(WholeRegion(), false, false);
}

}  // namespace

bool Graphics::Init() {
  GraphicsState& g = State();
  if (g.ready) return true;
  // The lit program draws nearly everything: linking it now tells at once whether this
  // driver takes our shaders. The others follow when first drawn with.
  if (!EnsureProgram(g.mesh[ShaderKinds::kLitProgram], false, ShaderKinds::kLitProgram))
    return false;
  MakeVertexArray(g.uiVao, g.uiVbo, g.uiIbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, rgba)));
  glBindVertexArray(0);
  EnsureTarget(Screen::width, Screen::height);
  auto text = [](GLenum name) {
    const GLubyte* v = glGetString(name);
    return v ? std::string(reinterpret_cast<const char*>(v)) : std::string();
  };
  g.device = {text(GL_RENDERER), text(GL_VENDOR), text(GL_VERSION), text(GL_SHADING_LANGUAGE_VERSION)};
  g.ready = true;
  return true;
}

const GraphicsDeviceInfo& Graphics::DeviceInfo() { return State().device; }

void Graphics::Shutdown() {
  GraphicsState& g = State();
  if (!g.ready) return;
  ImGuiPass::ReleaseGl();
  for (auto& [k, t] : g.textures) glDeleteTextures(1, &t.id);
  for (GpuBatch& b : g.gpuBatches)
    if (b.vao) ReleaseBatchBuffers(b);
  glDeleteVertexArrays(1, &g.uiVao);
  glDeleteBuffers(1, &g.uiVbo);
  glDeleteBuffers(1, &g.uiIbo);
  ReleaseTarget(g.fbo, g.colorRb, g.depthRb);
  if (g.layer.fbo) ReleaseTarget(g.layer.fbo, g.layer.colorRb, g.layer.depthRb);
  if (g.capture.fbo) ReleaseTarget(g.capture.fbo, g.capture.colorRb, g.capture.depthRb);
  for (GpuBatch& b : g.capture.gpuBatches)
    if (b.vao) ReleaseBatchBuffers(b);
  for (auto& p : g.mesh) glDeleteProgram(p.id);
  for (auto& p : g.uiPrograms) glDeleteProgram(p.id);
  g = GraphicsState{};
}

bool Graphics::IsReady() { return State().ready; }

void Graphics::BindFrameTarget() {
  GraphicsState& g = State();
  if (!g.ready) return;
  // Whoever binds it draws on it: the frame no longer is what the renderer kept.
  ResolvePending();
  g.frameKept = false;
  BindTarget();
  g.unshown = PixelRect::Whole(g.targetW, g.targetH);
}

void Graphics::RenderScene() {
  GraphicsState& g = State();
  if (!g.ready) return;
  g.stats = RenderStats{};
  // A scene put off and never drawn: the frame target is not what the renderer kept.
  if (g.pending.active) g.frameKept = false;
  g.pending.active = false;
  BindTarget();
  Camera* cam = Camera::main();
  const Color sky = cam ? cam->backgroundColor : Color(0.08f, 0.08f, 0.1f, 1.f);
  DrawQueue& q = g.queue;
  GraphicsState::Layer& layer = g.layer;
  const Matrix4x4 viewProj = cam ? cam->ProjectionMatrix() * cam->ViewMatrix() : Matrix4x4(1.f);
  if (cam) {
    const SceneView view(*cam, viewProj, g.targetH);
    q.Gather(view);
  } else {
    q.items.clear();
  }
  const PixelRect whole = PixelRect::Whole(g.targetW, g.targetH);
  if (q.items.empty()) {
    layer.valid = false;
    g.frameKept = false;
    ClearTo(sky);
    g.unshown = whole;
    return;
  }
  q.SortAndBatch();
  if (g.gpuBatches.size() < q.batches.size()) g.gpuBatches.resize(q.batches.size());
  const Lighting lit = Lighting::FromSettings();
  bool settledChanged = false;
  for (size_t i = 0; i < q.batches.size(); ++i) {
    GpuBatch& gb = g.gpuBatches[i];
    if (UpdateBatch(q, gb, q.batches[i], lit) && i < q.settledBatches) settledChanged = true;
    g.stats.sceneTriangles += static_cast<int>(gb.indexCount / 3);
  }

  if (g.keepLayer && q.settledBatches > 0) {
    // Opaque draws keep the nearest fragment whatever their order, and shadows never join
    // the layer (see DrawQueue), so drawing the settled part first, once, gives the
    // picture drawing everything in one go does.
    if (EnsureTarget(layer.fbo, layer.colorRb, layer.depthRb, layer.w, layer.h, g.targetW, g.targetH))
      layer.valid = false;
    // The draws' keys hold neither camera nor light: with another, every pixel may differ.
    const bool sameView = layer.valid && layer.viewProj == viewProj && layer.sky == sky && layer.lighting == lit;
    const bool same = sameView && !settledChanged && layer.batches == q.settledBatches;
    // Where the layer changes, and so the frame: what left or joined it (an object that
    // starts to move, or one that has stood still long enough), unless that is most of it.
    PixelRegion& layerChanged = g.pending.changed;
    layerChanged.Clear();
    bool inPart = false;
    if (!same) {
      ListDraws(layer.draws, 0, q.settledBatches, viewProj);
      if (sameView) {
        layer.draws.Compare(layerChanged);
        inPart = layerChanged.Area() * 2 < static_cast<long long>(layer.w) * layer.h;
      }
      BeginSceneState();
      glBindFramebuffer(GL_FRAMEBUFFER, layer.fbo);
      glViewport(0, 0, layer.w, layer.h);
      if (inPart) {
        glEnable(GL_SCISSOR_TEST);
        for (int i = 0; i < layerChanged.Count(); ++i) {
          const PixelRect& r = layerChanged[i];
          glScissor(r.x0, r.y0, r.Width(), r.Height());
          ClearTo(sky);
          DrawBatches(q, g.gpuBatches, 0, q.settledBatches, viewProj);
          g.stats.layerPixels += static_cast<long long>(r.Width()) * r.Height();
        }
        glDisable(GL_SCISSOR_TEST);
      } else {
        ClearTo(sky);
        DrawBatches(q, g.gpuBatches, 0, q.settledBatches, viewProj);
        g.stats.layerPixels = static_cast<long long>(layer.w) * layer.h;
        g.stats.layerRedrawn = true;
        layerChanged.Clear();
      }
      EndSceneState();
      BindTarget();
      layer.draws.Shown();
      layer.valid = true;
      layer.batches = q.settledBatches;
      layer.viewProj = viewProj;
      layer.sky = sky;
      layer.lighting = lit;
    }
    for (size_t i = 0; i < q.settledBatches; ++i)
      g.stats.settledInstances += static_cast<int>(q.batches[i].endItem - q.batches[i].firstItem);
    // The rest is drawn over the layer once the UI pass knows whether the frame target,
    // holding this very layer, need only be redrawn where things move.
    GraphicsState::Pending& p = g.pending;
    p.active = true;
    p.partial = (same || inPart) && g.frameKept;
    p.firstMoving = q.settledBatches;
    p.viewProj = viewProj;
    ListDraws(g.moving, q.settledBatches, q.batches.size(), viewProj);
    if (p.partial) {
      g.moving.Compare(p.changed);
    } else {
      p.changed.Clear();
      g.frameKept = false;
    }
  } else {
    layer.valid = false;
    g.frameKept = false;
    ClearTo(sky);
    BeginSceneState();
    DrawBatches(q, g.gpuBatches, 0, q.batches.size(), viewProj);
    EndSceneState();
    g.unshown = whole;
  }
  g.stats.instances = static_cast<int>(q.order.size());
}

void Graphics::RenderUi() {
  GraphicsState& g = State();
  if (!g.ready) return;
  g.ui.Clear();
  if (auto& fill = UiDrawSource::Fill()) fill(g.ui);
  g.stats.uiTriangles = static_cast<int>(g.ui.indices.size() / 3);
  BindTarget();
  if (!g.pending.active) {
    // No kept layer under this frame: the scene is drawn, the UI goes on it.
    g.frameKept = false;
    UploadUiList();
    g.uiBuffersKept = false;
    DrawUiList();
    g.unshown = PixelRect::Whole(g.targetW, g.targetH);
    return;
  }
  PixelRegion uiChanged;
  if (g.pending.partial && UiChangeSinceKept(uiChanged)) {
    // Same layer, a UI of the same make-up: only where the draws over the layer differ
    // from the shown ones, and where the UI changed, differs.
    PixelRegion parts = g.pending.changed;
    parts.Add(uiChanged);
    if (parts.Empty()) {
      g.pending.active = false;
      g.stats.frameKept = true;
      return;
    }
    // The UI's buffers hold the kept list unless another was drawn since.
    const bool upload = !uiChanged.Empty() || !g.uiBuffersKept;
    if (!uiChanged.Empty()) KeepUi();
    Compose(parts, true, upload);
    g.uiBuffersKept = true;
    return;
  }
  KeepUi();
  g.frameKept = true;
  Compose(WholeRegion(), true, true);
  g.uiBuffersKept = true;
}

void Graphics::RenderFrame() {
  RenderScene();
  RenderUi();
  ImGuiPass::Draw();
}

bool Graphics::BlitToWindow(bool backBufferKept, bool repaint, PixelRect& shown) {
  GraphicsState& g = State();
  if (!g.ready) return false;
  ResolvePending();
  if (g.unshown.Empty() && !repaint) return false;
  const PixelRect whole = PixelRect::Whole(g.targetW, g.targetH);
  shown = backBufferKept && !repaint ? g.unshown.ClampedTo(g.targetW, g.targetH) : whole;
  g.unshown = {};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, g.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(shown.x0, shown.y0, shown.x1, shown.y1, shown.x0, shown.y0, shown.x1, shown.y1,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
  return true;
}

void Graphics::Finish() {
  if (State().ready) glFinish();
}

bool Graphics::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  GraphicsState& g = State();
  if (!g.ready || !g.fbo) return false;
  ResolvePending();
  width = g.targetW;
  height = g.targetH;
  ReadTarget(g.fbo, width, height, rgba);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

bool Graphics::RenderCameraToImage(const Camera& cam, int width, int height, std::vector<std::uint8_t>& rgba) {
  GraphicsState& g = State();
  if (!g.ready) return false;
  if (width < 1 || height < 1) return false;
  GraphicsState::Capture& c = g.capture;
  EnsureTarget(c.fbo, c.colorRb, c.depthRb, c.w, c.h, width, height);
  const RenderStats frameStats = g.stats;
  glBindFramebuffer(GL_FRAMEBUFFER, c.fbo);
  glViewport(0, 0, c.w, c.h);
  ClearTo(cam.backgroundColor, 0.f);
  const Matrix4x4 viewProj = cam.ProjectionMatrix() * cam.ViewMatrix();
  DrawQueue& q = c.queue;
  // Gathered without counting towards the renderers' settling: the frame's own queue
  // decides alone what joins its kept layer.
  q.Gather(SceneView(cam, viewProj, c.h), false);
  if (!q.items.empty()) {
    q.SortAndBatch();
    if (c.gpuBatches.size() < q.batches.size()) c.gpuBatches.resize(q.batches.size());
    const Lighting lit = Lighting::FromSettings();
    for (size_t i = 0; i < q.batches.size(); ++i) UpdateBatch(q, c.gpuBatches[i], q.batches[i], lit);
    BeginSceneState();
    DrawBatches(q, c.gpuBatches, 0, q.batches.size(), viewProj);
    EndSceneState();
  }
  ReadTarget(c.fbo, c.w, c.h, rgba);
  // Blending over the transparent clear leaves colours multiplied by their alpha; a PNG
  // keeps them straight.
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const unsigned a = rgba[i + 3];
    if (a == 0 || a == 255) continue;
    for (size_t k = 0; k < 3; ++k) rgba[i + k] = static_cast<std::uint8_t>(std::min(255u, (rgba[i + k] * 255u + a / 2) / a));
  }
  g.stats = frameStats;
  if (g.fbo) BindTarget();
  return true;
}


bool Graphics::SaveScreenshot(const std::string& path) {
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  if (!ReadPixels(rgba, w, h)) {
    Debug::LogError(Str("Graphics: no frame to save as ", path));
    return false;
  }
  return WriteImage(path, w, h, rgba);
}

const RenderStats& Graphics::LastFrameStats() { return State().stats; }

void Graphics::SetKeepSettledLayer(bool keep) {
  GraphicsState& g = State();
  g.keepLayer = keep;
  g.layer.valid = false;
  g.frameKept = false;
}

}  // namespace engine
