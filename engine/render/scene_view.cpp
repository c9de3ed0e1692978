#include "engine/render/scene_view.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"

namespace engine {

SceneView::SceneView(const Camera& cam, const Matrix4x4& viewProj, int targetHeight) {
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

bool SceneView::Visible(const Vector3& centre, float radius) const {
  for (const Vector4& p : planes)
    if (glm::dot(Vector3(p), centre) + p.w < -radius) return false;
  return true;
}

// The sum of the axes' lengths holds under any linear map; the diagonal is exact for
// unsheared ones.
Extent ExtentOf(const Mesh* mesh, const Matrix4x4& model) {
  Vector3 lo = mesh ? mesh->boundsMin : Vector3(-0.5f), hi = mesh ? mesh->boundsMax : Vector3(0.5f);
  Vector3 half = (hi - lo) * 0.5f;
  Vector3 a = Vector3(model[0]) * half.x, b = Vector3(model[1]) * half.y, c = Vector3(model[2]) * half.z;
  return {Vector3(model * Vector4((lo + hi) * 0.5f, 1.f)), glm::length(a) + glm::length(b) + glm::length(c),
          std::sqrt(glm::dot(a, a) + glm::dot(b, b) + glm::dot(c, c))};
}

namespace {
// Below this many pixels of bounding radius on screen a mesh's coarse version differs
// from it by well under half a pixel at the silhouette.
constexpr float kCoarseBelowPixels = 8.f;
}  // namespace

const Mesh* DetailFor(const SceneView& view, const Mesh* mesh, const Extent& e) {
  if (!mesh || !mesh->coarse) return mesh;
  const float depth = view.DepthOf(e.centre);
  return depth > e.diagonal && e.diagonal * view.pixelsPerUnit < kCoarseBelowPixels * depth ? mesh->coarse : mesh;
}

}  // namespace engine
