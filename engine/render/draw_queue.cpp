/*
 * Turns the live renderers and particle systems into a sorted list of draws, cut into batches.
 * Gather rebuilds the items and their instances from nothing, culling against the view and noting
 * in each renderer's history how long its draw has stayed the same. SortAndBatch must follow it,
 * since the order and the batches are indices into what Gather left. The sort puts settled items
 * first and keeps items of one program and texture together where blending does not dictate the
 * order. Matches then tells whether a batch equals the keys made from an earlier one.
 */
#include "engine/render/draw_queue.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/builtin_textures.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_view.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

namespace {

// The block's value, else the material's, else `fallback`.
Vector4 Resolve(const MaterialPropertyBlock& block, const Material& m, int id, const Vector4& fallback) {
  if (const Vector4* v = block.Find(id)) return *v;
  if (const Vector4* v = m.Values().Find(id)) return *v;
  return fallback;
}

// Expects a fresh Instance: slots beyond the kind's paramCount are not written and must still be
// zero for the bytewise comparisons. A negative parameter id means the slot takes the kind's
// fallback, whatever the block or the material holds.
void FillValues(Instance& in, const Material& m, const MaterialPropertyBlock& block) {
  in.color = Resolve(block, m, Shader::ColorId(), Vector4(1.f));
  const ShaderKindInfo& kind = ShaderKinds::Info(m.shader());
  Vector4* params[ShaderKindInfo::kParams] = {&in.p0, &in.p1, &in.p2};
  for (int i = 0; i < kind.paramCount; ++i) {
    const auto at = static_cast<size_t>(i);
    *params[at] = kind.paramIds[at] < 0 ? kind.fallbacks[at] : Resolve(block, m, kind.paramIds[at], kind.fallbacks[at]);
  }
}

// The queue can move an opaque kind into the blended pass: 2499 is still opaque, 2500 is not.
Pass PassOf(const Material& m) {
  return ShaderKinds::Transparent(m.shader()) || m.renderQueue >= 2500 ? Pass::Transparent : Pass::Opaque;
}

// Programs draw by rank: a game's ground pattern, say, goes first, since it covers much of
// the screen and hides what lies below.
int OpaqueRank(ShaderKind kind) { return ShaderKinds::OpaqueRank(ShaderKinds::ProgramOf(kind)); }

// Settled comes before all else, so the kept layer is one run at the front of the order; the pass
// comes next, by its enum value.
bool Before(const DrawItem& a, const DrawItem& b) {
  if (a.settled != b.settled) return a.settled;
  if (a.pass != b.pass) return a.pass < b.pass;
  // Blended draws depend on what is already there, so queue, sorting order and depth outrank
  // program and texture here, even if that splits batches. With equal queue and sorting order, an
  // item at depth 10 draws before one at depth 4.
  if (a.pass == Pass::Transparent) {
    if (a.renderQueue != b.renderQueue) return a.renderQueue < b.renderQueue;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;  // far first
  }
  if (ProgramOf(a.kind) != ProgramOf(b.kind)) return OpaqueRank(a.kind) < OpaqueRank(b.kind);
  if (a.texture != b.texture) return a.texture < b.texture;
  // Within a program, near and small first: the depth test then rejects the ground hidden
  // under the objects before it costs any shading (a software rasteriser is fill-bound).
  if (a.pass == Pass::Opaque && a.reach != b.reach) return a.reach < b.reach;
  if (a.kind != b.kind) return a.kind < b.kind;
  if (a.material != b.material) return a.material < b.material;
  if (a.mesh != b.mesh) return a.mesh < b.mesh;
  if (a.texture != b.texture) return a.texture < b.texture;
  // Gathering order settles the last ties, such as those between blob shadows, which share
  // material, mesh and texture. std::sort is not stable and would not keep that order by itself.
  return a.instance < b.instance;
}

// Settled is compared too: a batch mixing kept and changing items could belong to neither layer.
bool SameBatch(const DrawItem& a, const DrawItem& b) {
  if (a.settled != b.settled || a.pass != b.pass || ProgramOf(a.kind) != ProgramOf(b.kind)) return false;
  // Textures only matter to a program that samples them.
  return !ShaderKinds::Textured(ShaderKinds::ProgramOf(a.kind)) || a.texture == b.texture;
}

// Folds one word into the running hash. The hash's own shifted bits take part, so the order of the
// words matters as well as their values.
void Mix(std::uint64_t& h, std::uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  h *= 0xff51afd7ed558ccdULL;
}

// Everything a renderer's draw (and its shadow's) depends on. A stale digest only decides
// which batch an item goes to; the kept layer itself is checked against the batch keys.
std::uint64_t DigestOf(const Instance& in, const Mesh* mesh, const Material& m, const Texture2D* tex,
                       const Renderer& r) {
  std::uint64_t h = 0;
  // An Instance is 32 floats, 128 bytes, so these 16 words cover it completely.
  std::uint64_t words[sizeof(Instance) / 8];
  std::memcpy(words, &in, sizeof words);
  for (std::uint64_t w : words) Mix(h, w);
  Mix(h, reinterpret_cast<std::uintptr_t>(mesh));
  // The version catches a mesh edited in place, whose address stays the same.
  Mix(h, mesh ? mesh->version : 0);
  Mix(h, reinterpret_cast<std::uintptr_t>(&m));
  Mix(h, reinterpret_cast<std::uintptr_t>(tex));
  // The cast through 32 unsigned bits keeps a negative order from filling the upper half; the
  // shift leaves the low byte for the shadow flag. Order 3 with a shadow gives 769.
  Mix(h, static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.sortingOrder)) << 8 | (r.castBlobShadow ? 1 : 0));
  Mix(h, static_cast<std::uint64_t>(m.renderQueue) << 8 | static_cast<std::uint64_t>(m.shader()));
  return h;
}

// True once the renderer has drawn the same for kSettleFrames frames in a row.
bool Settle(const Renderer& r, std::uint64_t digest) {
  // The frame that brings a new digest counts as 0, so with a limit of 30 the renderer settles on
  // the 31st identical frame. The counter stops at the limit and cannot overflow.
  Renderer::DrawHistory& d = r.drawHistory;
  if (d.digest != digest) {
    d.digest = digest;
    d.sameFrames = 0;
  } else if (d.sameFrames < DrawQueue::kSettleFrames) {
    ++d.sameFrames;
  }
  return d.sameFrames >= DrawQueue::kSettleFrames;
}

}  // namespace

WorldBox WorldBoxOf(const Mesh* mesh, const Matrix4x4& model) {
  const Vector3 lo = mesh ? mesh->boundsMin : Vector3(-0.5f), hi = mesh ? mesh->boundsMax : Vector3(0.5f);
  const Vector3 centre(model * Vector4((lo + hi) * 0.5f, 1.f));
  const Vector3 half = (hi - lo) * 0.5f;
  // Taking the axes' absolute values gives the box's half size without visiting eight corners. A
  // unit cube turned 45 degrees about y reaches 0.354 + 0.354 = 0.707 along x and z.
  const Vector3 reach = glm::abs(Vector3(model[0])) * half.x + glm::abs(Vector3(model[1])) * half.y +
                        glm::abs(Vector3(model[2])) * half.z;
  return {centre - reach, centre + reach};
}

ShaderProgramId ProgramOf(ShaderKind kind) { return ShaderKinds::ProgramOf(kind); }

// The key holds the mesh's id and version, not its pointer, so it can be kept after the mesh is
// gone. The item's mesh must not be null here.
ItemKey KeyOf(const DrawItem& item, const Instance& in) {
  ItemKey k;
  k.in = in;
  k.mesh = item.mesh->GetId();
  k.meshVersion = item.mesh->version;
  k.kind = item.kind;
  return k;
}

// The cheap fields go first. The instances compare by bytes, so 0 and -0 count as different, which
// at worst reports a change that cannot be seen.
bool SameKey(const ItemKey& a, const ItemKey& b) {
  return a.kind == b.kind && a.mesh == b.mesh && a.meshVersion == b.meshVersion &&
         std::memcmp(&a.in, &b.in, sizeof(Instance)) == 0;
}

bool DrawQueue::Matches(const Batch& b, const std::vector<ItemKey>& keys) const {
  const size_t count = b.endItem - b.firstItem;
  if (keys.size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    // Keys carry the instance's values rather than its index, so renumbering by a new Gather does
    // not matter, but a changed drawing order does.
    const DrawItem& item = ItemAt(b.firstItem + i);
    if (!SameKey(keys[i], KeyOf(item, InstanceOf(item)))) return false;
  }
  return true;
}

// `boundsMesh` orders the item (its own mesh, whatever detail draws).
void DrawQueue::Add(const SceneView& view, const Material& m, const Mesh* boundsMesh, const Mesh* mesh,
                    const Texture2D* tex, Pass pass, int sortingOrder, const Instance& in, bool settled) {
  Vector3 p(in.model[3]);
  float depth = view.DepthOf(p);
  Vector3 extent = boundsMesh ? (boundsMesh->boundsMax - boundsMesh->boundsMin) * 0.5f : Vector3(0.5f);
  // Bounds the size from the axes' lengths, taking x and y together and then adding z: an
  // unscaled, unrotated unit cube gives 0.707 + 0.5 = 1.207.
  float radius = glm::length(Vector3(in.model[0]) * extent.x + Vector3(in.model[1]) * extent.y) +
                 glm::length(Vector3(in.model[2]) * extent.z);
  // The index is the instance's place before it is appended, so this must come before the push
  // into instances. Only opaque items may keep the settled mark.
  items.push_back({pass, m.shader(), m.renderQueue, sortingOrder, depth, depth + radius, &m, mesh, tex,
                   static_cast<std::uint32_t>(instances.size()), settled && pass == Pass::Opaque});
  instances.push_back(in);
}

void DrawQueue::AddBlobShadow(const SceneView& view, int sortingOrder, const Mesh* mesh, const Matrix4x4& model) {
  Vector3 lo = mesh ? mesh->boundsMin : Vector3(-0.5f), hi = mesh ? mesh->boundsMax : Vector3(0.5f);
  Vector3 c = Vector3(model * Vector4((lo + hi) * 0.5f, 1.f));
  // The mesh's x and z axes at full size. Their y parts are dropped below, which lays the shadow
  // flat however the object is tilted; a box 2 wide gets a shadow axis of 2.7.
  Vector3 ax = Vector3(model[0]) * (hi.x - lo.x), az = Vector3(model[2]) * (hi.z - lo.z);
  constexpr float kSpread = 1.35f;
  // The small lift keeps the shadow out of the ground's own plane, where the depth test could not
  // separate them.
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
  items.push_back({Pass::Shadow, ShaderKind::UnlitSprite, 0, sortingOrder, 0.f, 0.f, &shadowMaterial,
                   Mesh::Primitive(PrimitiveType::Plane), SoftCircleTexture(),
                   static_cast<std::uint32_t>(instances.size()), false});
  instances.push_back(in);
}

void DrawQueue::Gather(const SceneView& view, bool settle) {
  items.clear();
  instances.clear();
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
      // The offset puts the pivot at the object's origin: pivot 0.5 moves nothing, while pivot.y 0
      // with height 4 moves the quad up by 2.
      in.model = r->localToWorld() *
                 glm::translate(Matrix4x4(1.f), Vector3((0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0)) *
                 glm::scale(Matrix4x4(1.f), Vector3(size, 1.f));
      Vector4 uv = s ? s->uv() : Vector4(0, 0, 1, 1);
      if (sr->flipX) std::swap(uv.x, uv.z);
      if (sr->flipY) std::swap(uv.y, uv.w);
      // Must come after FillValues, which may have written p0 from the material.
      in.p0 = uv;
      in.color *= Vector4(sr->color.r, sr->color.g, sr->color.b, sr->color.a);
      if (s && s->texture) tex = s->texture;
    } else {
      mesh = static_cast<MeshRenderer*>(r)->ResolvedMesh();
      if (!mesh) continue;
      in.model = r->localToWorld();
      FillValues(in, *m, r->propertyBlock());
    }
    // Runs before culling, so a renderer out of view goes on settling. The digest takes the full
    // mesh, so a change of detail does not restart the count.
    const bool settled = settle && Settle(*r, DigestOf(in, mesh, *m, tex, *r));
    // Also before culling: an object outside the view can still cast a shadow into it, and the
    // shadow has its own visibility test.
    if (r->castBlobShadow) AddBlobShadow(view, r->sortingOrder, mesh, in.model);
    const Extent e = ExtentOf(mesh, in.model);
    if (!view.Visible(e.centre, e.radius)) continue;
    Add(view, *m, mesh, DetailFor(view, mesh, e), tex, PassOf(*m), r->sortingOrder, in, settled);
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
    // The instance is reused for every particle, so the material's colour is kept apart;
    // multiplying in.color itself would pile up the tints.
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
        Matrix4x4 spin =
            p.rotation != 0.f ? glm::mat4_cast(Quat::AngleAxis(p.rotation, Vec3::forward)) : Matrix4x4(1.f);
        // Read from the right: scale, spin about the quad's own forward axis, turn to the camera,
        // then move into place.
        in.model = glm::translate(Matrix4x4(1.f), pos) * facing * spin * glm::scale(Matrix4x4(1.f), Vector3(size));
      }
      if (!view.Visible(pos, std::abs(size))) continue;
      Color c = ps->ColorOf(p);
      in.color = tint * Vector4(c.r, c.g, c.b, c.a);
      // Billboards go to the blended pass whatever their material says; cubes follow it. Particles
      // carry no draw history, so they never settle.
      Add(view, *m, mesh, mesh, m->mainTexture.Get(), cubes ? PassOf(*m) : Pass::Transparent, 0, in, false);
    }
  }
}

void DrawQueue::SortAndBatch() {
  order.resize(items.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  // Only the indices are sorted, so items and instances stay where Gather put them.
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return Before(items[a], items[b]); });
  // A batch is a run of items sharing pass, program and texture, in draw order.
  batches.clear();
  for (size_t start = 0; start < order.size();) {
    const DrawItem& first = items[order[start]];
    // Programs A A B B A, alike in all else, give the ranges 0-2, 2-4 and 4-5, each end exclusive.
    size_t end = start + 1;
    while (end < order.size() && SameBatch(first, items[order[end]])) ++end;
    batches.push_back({start, end});
    start = end;
  }
  // Looking at each batch's first item is enough, since SameBatch never mixes settled items with
  // others.
  settledBatches = 0;
  while (settledBatches < batches.size() && ItemAt(batches[settledBatches].firstItem).settled) ++settledBatches;
}

}  // namespace engine
