#pragma once
// The frame's scene as a list of draws, built without GL: every live renderer and
// particle in view becomes an item (with its level of detail and resolved material
// values), the items are sorted into drawing order, and runs of items one program and
// texture can draw together become batches. The GL side merges and draws each batch.
// Opaque items of renderers that have not changed for a while are "settled": they sort
// first, in batches of their own, so the GL side can keep their picture and depth between
// frames and draw only the rest on top. Blob shadows never settle: blended, they must be
// drawn after every opaque item and in their own order (two overlapping shadows blended
// the other way round differ in the last bit), and they cost little where only a part of
// the frame is redrawn.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/material.h"

namespace engine {

class Mesh;
struct SceneView;

// The per-object values the merge reads: world matrix, colour and the kind's parameters.
// Parameters a kind does not use stay zero: batches compare instances bytewise to know
// whether their buffers still hold them.
struct Instance {
  Matrix4x4 model{1.f};
  Vector4 color{0.f}, p0{0.f}, p1{0.f}, p2{0.f};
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
  bool settled = false;  // part of the kept layer (see DrawQueue::kSettleFrames)
};

// The world box around a mesh's bounds as placed by a model matrix (`mesh` may be null:
// the unit box around the origin).
struct WorldBox {
  Vector3 lo, hi;
};
WorldBox WorldBoxOf(const Mesh* mesh, const Matrix4x4& model);

// The program that draws a kind: kinds that differ only in how the merge writes their
// vertices share one, and batch together.
ShaderProgramId ProgramOf(ShaderKind kind);

// Everything the expansion of one item reads, so a batch whose items all match what its
// buffers were built from draws again without touching them.
struct ItemKey {
  Instance in;
  ObjectId mesh;
  std::uint64_t meshVersion;
  ShaderKind kind;
};
ItemKey KeyOf(const DrawItem& item, const Instance& in);
bool SameKey(const ItemKey& a, const ItemKey& b);

class DrawQueue {
 public:
  struct Batch {
    size_t firstItem, endItem;  // a range of `order`
  };
  // Reused every frame.
  std::vector<DrawItem> items;
  std::vector<Instance> instances;  // DrawItem::instance indexes these
  std::vector<std::uint32_t> order;  // items in drawing order
  std::vector<Batch> batches;
  // The first `settledBatches` batches hold the settled items and nothing else.
  size_t settledBatches = 0;

  // Frames a renderer's draw must stay the same before it joins the kept layer: long
  // enough that an object pausing between moves does not make the layer redraw twice.
  static constexpr std::uint32_t kSettleFrames = 30;

  // Collects the items of every live renderer and particle in view. With `settle`, each
  // renderer's draw history counts this frame (the frame's own queue); without, nothing
  // is settled and the histories stay as they were (a second view of the same frame).
  void Gather(const SceneView& view, bool settle = true);
  // Orders the items and splits them into batches.
  void SortAndBatch();

  const DrawItem& ItemAt(size_t orderIndex) const { return items[order[orderIndex]]; }
  const Instance& InstanceOf(const DrawItem& item) const { return instances[item.instance]; }
  // True when the batch holds exactly the items `keys` were made from, in order.
  bool Matches(const Batch& b, const std::vector<ItemKey>& keys) const;

 private:
  void Add(const SceneView& view, const Material& m, const Mesh* boundsMesh, const Mesh* mesh, const Texture2D* tex,
           Pass pass, int sortingOrder, const Instance& in, bool settled);
  void AddBlobShadow(const SceneView& view, int sortingOrder, const Mesh* mesh, const Matrix4x4& model);
};

}  // namespace engine
