/*
 * Keeps the list of live renderers, settles which material, mesh and world matrix each one uses,
 * and builds primitive objects. Callers see one shared material pointer, which material()
 * redirects to a private copy on first use.
 */
#include "engine/render/renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/live_list.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

namespace {
std::vector<Renderer*>& LiveRenderers() {
  // Never destroyed: objects torn down at process exit may still unregister.
  static auto* v = new std::vector<Renderer*>();
  return *v;
}
}  // namespace

const std::vector<Renderer*>& Renderer::Live() { return LiveRenderers(); }

Renderer::~Renderer() {
  // liveSlot_ is -1 while unlisted. Without this step a destroyed renderer would leave a dangling
  // pointer in the list.
  if (liveSlot_ >= 0) Internal_SetLive(false);
}

void Renderer::Internal_SetLive(bool live) {
  SetListed(LiveRenderers(), this, live, [](Renderer* r) -> int& { return r->liveSlot_; });
}

void Renderer::set_sharedMaterial(Material* m) {
  sharedMaterial_ = m;
  // Setting the private copy itself keeps it; another material, or null, frees it, and pointers
  // from earlier material() calls then dangle.
  if (ownMaterial_ && m != ownMaterial_.get()) ownMaterial_.reset();
}

Material* Renderer::material() {
  if (ownMaterial_ && sharedMaterial_.Get() == ownMaterial_.get()) return ownMaterial_.get();
  Material* shared = sharedMaterial_.Get();
  // With nothing to clone, a default Material is made instead.
  ownMaterial_ = shared ? shared->Clone() : std::make_unique<Material>();
  if (shared) ownMaterial_->name = shared->name + " (Instance)";
  sharedMaterial_ = ownMaterial_.get();
  return ownMaterial_.get();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }

const Matrix4x4& Renderer::localToWorld() const {
  Transform* t = transform();
  unsigned long long v = t->poseVersion();
  // poseVersion_ starts at the largest value, so the first call fills the cache.
  if (v != poseVersion_) {
    world_ = t->localToWorldMatrix();
    poseVersion_ = v;
  }
  return world_;
}

Mesh* MeshRenderer::ResolvedMesh() const {
  if (mesh) return mesh;
  if (auto* f = GetComponent<MeshFilter>()) return f->sharedMesh;
  return nullptr;
}

GameObject* CreatePrimitive(PrimitiveType type, Material* material, Transform* parent, const Vector3& localPosition,
                            const Vector3& localScale, const Vector3& localEuler, const char* name) {
  Mesh* mesh = Mesh::Primitive(type);
  GameObject* go = GameObject::Create(name ? name : mesh->name, parent);
  go->transform()->SetLocalPosition(localPosition);
  go->transform()->SetLocalScale(localScale);
  go->transform()->SetLocalEulerAngles(localEuler);
  // ResolvedMesh prefers the renderer's own mesh, so changing this filter's mesh later does not
  // alter what it returns.
  go->AddComponent<MeshFilter>()->sharedMesh = mesh;
  go->AddComponent<MeshRenderer>(material, mesh);
  return go;
}

SpriteRenderer::SpriteRenderer() : Renderer(Type::Sprite) { set_sharedMaterial(DefaultMaterial()); }

Vector2 SpriteRenderer::Size() const {
  const Sprite* s = sprite.Get();
  // A 200 x 50 rect at 100 pixels per unit gives 2 x 0.5.
  if (!s || s->pixelsPerUnit <= 0) return {1, 1};
  return {s->rect.width / s->pixelsPerUnit, s->rect.height / s->pixelsPerUnit};
}

Material* SpriteRenderer::DefaultMaterial() {
  // One instance serves all sprites left on the default; material() clones it for a single sprite.
  static std::unique_ptr<Material> m = [] {
    auto mat = std::make_unique<Material>(ShaderKind::UnlitSprite);
    mat->name = "Sprites-Default";
    mat->renderQueue = 3000;
    return mat;
  }();
  return m.get();
}

}  // namespace engine
