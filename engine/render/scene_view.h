#pragma once
// What the frame's camera sees, for culling and level of detail: its pose, its frustum's
// planes and how many pixels a world unit covers at distance 1. Plain maths, no GL.
#include "engine/core/math.h"

namespace engine {

class Camera;
class Mesh;

struct SceneView {
  Vector3 position{0.f};
  Vector3 forward{0, 0, 1};
  Quaternion rotation{1, 0, 0, 0};
  Vector4 planes[6];        // the frustum's, normals inwards: dot(xyz, p) + w >= 0 inside
  float pixelsPerUnit = 1;  // screen pixels per world unit at distance 1

  SceneView(const Camera& cam, const Matrix4x4& viewProj, int targetHeight);
  // False only when the sphere lies wholly outside one of the planes.
  bool Visible(const Vector3& centre, float radius) const;
  // Distance along the view axis.
  float DepthOf(const Vector3& p) const { return glm::dot(p - position, forward); }
};

// A sphere around a mesh's bounds as placed by a model matrix.
struct Extent {
  Vector3 centre;
  float radius;    // for culling: never too small
  float diagonal;  // for detail: the size on screen
};
// `mesh` may be null: the unit box around the origin.
Extent ExtentOf(const Mesh* mesh, const Matrix4x4& model);

// The mesh's coarse version where the view shows it too small for the two to differ,
// else the mesh itself.
const Mesh* DetailFor(const SceneView& view, const Mesh* mesh, const Extent& e);

}  // namespace engine
