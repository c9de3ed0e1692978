#pragma once
// What draws an object: a Renderer with a shared material and an optional property block.
// MeshRenderer draws its MeshFilter's mesh (or its own `mesh`); SpriteRenderer (see
// sprite_renderer.h) draws a textured quad. Live renderers are listed for the frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class Renderer : public Behaviour {
 public:
  ~Renderer() override;

  Material* sharedMaterial() const { return sharedMaterial_.Get(); }
  void set_sharedMaterial(Material* m);
  // This renderer's own copy of its material, made on first access (afterwards
  // sharedMaterial is that copy too). Changing it changes only this renderer.
  Material* material();

  void SetPropertyBlock(const MaterialPropertyBlock& block);
  // Copies the block set on this renderer into `out` (empty when none is set).
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  bool HasPropertyBlock() const { return !block_.isEmpty(); }
  const MaterialPropertyBlock& propertyBlock() const { return block_; }

  // Transparent renderers draw after opaque ones, back to front, then by this order.
  int sortingOrder = 0;
  // Drops a soft round shadow on the ground under this renderer's bounds.
  bool castBlobShadow = false;

  // World matrix, cached by the transform's pose version.
  const Matrix4x4& localToWorld() const;

  // Every live renderer (active object, enabled), in no particular order.
  static const std::vector<Renderer*>& Live();

  // Kept by the draw queue: a digest of what this renderer drew last and for how many
  // frames in a row it has drawn the same (see DrawQueue::kSettleFrames).
  struct DrawHistory {
    std::uint64_t digest = 0;
    std::uint32_t sameFrames = 0;
  };
  mutable DrawHistory drawHistory;

  // Which subclass this is, so the frame loop needs no casts.
  enum class Type : std::uint8_t { Mesh, Sprite };
  Type rendererType() const { return type_; }

 protected:
  explicit Renderer(Type type) : type_(type) {}
  void Internal_SetLive(bool live) override;

 private:
  Ref<Material> sharedMaterial_;
  std::unique_ptr<Material> ownMaterial_;
  MaterialPropertyBlock block_;
  int liveSlot_ = -1;
  Type type_;
  mutable unsigned long long poseVersion_ = ~0ULL;
  mutable Matrix4x4 world_{1.f};
};

class MeshFilter : public Component {
 public:
  Mesh* sharedMesh = nullptr;
};

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() : Renderer(Type::Mesh) {}
  explicit MeshRenderer(Material* material, Mesh* m = nullptr) : Renderer(Type::Mesh), mesh(m) {
    set_sharedMaterial(material);
  }
  // Drawn when set; otherwise the MeshFilter's mesh on the same object.
  Mesh* mesh = nullptr;
  Mesh* ResolvedMesh() const;
};

// Builds a child object drawing a primitive: the parts templates compose into models.
GameObject* CreatePrimitive(PrimitiveType type, Material* material, Transform* parent, const Vector3& localPosition,
                            const Vector3& localScale, const Vector3& localEuler = Vector3(0.f),
                            const char* name = nullptr);

}  // namespace engine
