#include "engine/render/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"

namespace engine {
namespace {
std::vector<Camera*>& All() {
  static std::vector<Camera*> v;
  return v;
}
}  // namespace

Camera::Camera() { All().push_back(this); }
Camera::~Camera() { std::erase(All(), this); }

float Camera::aspect() const {
  if (aspectOverride > 0) return aspectOverride;
  return Screen::height > 0 ? static_cast<float>(Screen::width) / static_cast<float>(Screen::height) : 1.f;
}
int Camera::pixelWidth() const { return Screen::width; }
int Camera::pixelHeight() const { return Screen::height; }

namespace {
// What projecting a point needs of the camera's pose and lens, read once for a batch of
// points (the world pose is a walk up the hierarchy).
struct ViewportProjection {
  Quaternion toLocal;
  Vector3 eye;
  float tanHalf;
  float aspect;

  Vector3 operator()(const Vector3& world) const {
    Vector3 local = toLocal * (world - eye);
    float z = local.z;
    float denom = std::fabs(z) < 1e-6f ? 1e-6f : z;
    float nx = local.x / (denom * tanHalf * aspect);
    float ny = local.y / (denom * tanHalf);
    return {(nx + 1.f) * 0.5f, (ny + 1.f) * 0.5f, z};
  }
};

ViewportProjection ProjectionOf(const Camera& cam) {
  return {glm::inverse(cam.transform()->rotation()), cam.transform()->position(),
          std::tan(cam.fieldOfView * 0.5f * Mathf::Deg2Rad), cam.aspect()};
}
}  // namespace

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const { return ProjectionOf(*this)(world); }

bool Camera::MaySee(const Vector3& min, const Vector3& max) const {
  const ViewportProjection project = ProjectionOf(*this);
  int left = 0, right = 0, below = 0, above = 0, behind = 0;
  for (int i = 0; i < 8; ++i) {
    const Vector3 corner(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z);
    const Vector3 v = project(corner);
    if (v.z < nearClipPlane) {
      ++behind;
      continue;
    }
    // A corner in view counts on no edge: no edge can hide the box, whatever the rest say.
    if (v.x >= 0.f && v.x <= 1.f && v.y >= 0.f && v.y <= 1.f) return true;
    left += v.x < 0.f;
    right += v.x > 1.f;
    below += v.y < 0.f;
    above += v.y > 1.f;
  }
  const int ahead = 8 - behind;
  if (ahead == 0) return false;
  // A corner behind the camera projects anywhere: only the corners ahead are judged, and
  // only when none is behind can one edge alone hide the box.
  if (behind > 0) return true;
  return left < ahead && right < ahead && below < ahead && above < ahead;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  Vector3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  float t = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  float nx = screen.x / static_cast<float>(pixelWidth()) * 2.f - 1.f;
  float ny = screen.y / static_cast<float>(pixelHeight()) * 2.f - 1.f;
  // The offsets grow with z, so z = 0 gives the camera's position for any pixel.
  Vector3 local(nx * t * aspect() * screen.z, ny * t * screen.z, screen.z);
  return transform()->position() + transform()->rotation() * local;
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
  Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  // Both points lie on one line through the camera, so their difference gives the direction, while
  // the ray starts on the near plane.
  Vector3 farPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1.f});
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Matrix4x4 Camera::ViewMatrix() const {
  // World to camera-local: +X right, +Y up, +Z forward (a left-handed view space).
  Matrix4x4 r = glm::mat4_cast(glm::inverse(transform()->rotation()));
  // The translation applies first, putting the camera at the origin before the rotation.
  return r * glm::translate(Matrix4x4(1.f), -transform()->position());
}

Matrix4x4 Camera::ProjectionMatrix() const {
  return glm::perspectiveLH_NO(fieldOfView * Mathf::Deg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : All()) {
    if (!c->isActiveAndEnabled()) continue;
    // A tagged camera wins even when an untagged one precedes it.
    if (c->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

}  // namespace engine
