#pragma once
// Triangle meshes on the CPU. The primitives are shared meshes built once; templates
// compose them (scaled and placed) into whatever a game's objects look like.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

struct MeshVertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
};

// Unit-sized primitives centred on the origin: the box, sphere and cylinder span -0.5..0.5
// on each axis (cylinder and cone along y); the quad faces -Z (towards a camera looking
// along +Z), 1 x 1 in x and y; the plane lies in x/z facing +Y, 1 x 1.
enum class PrimitiveType : std::uint8_t { Box, Sphere, Cylinder, Cone, Quad, Plane, Count };

class Mesh : public Object {
 public:
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  // Bump after changing the arrays so the renderer uploads again.
  std::uint64_t version = 1;
  void MarkChanged() { ++version; }

  // Also after changing the vertices: the renderer skips objects whose bounds are out of view.
  Vector3 boundsMin{0.f}, boundsMax{0.f};
  void RecalculateBounds();

  // A version with fewer triangles, drawn instead while the camera sees this mesh only a
  // few pixels across (where the two look the same). Cylinder and cone have one.
  const Mesh* coarse = nullptr;

  // The shared primitive mesh (built on first use, never deleted).
  static Mesh* Primitive(PrimitiveType type);
};

}  // namespace engine
