#pragma once
// A perspective camera looking along its object's +Z. Screen points are pixels with the
// origin bottom-left and y up; z of a screen point is the distance along the view axis.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera : public Behaviour {
 public:
  Camera();
  ~Camera() override;

  float fieldOfView = 60.f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  float depth = 0.f;
  Color backgroundColor{0.53f, 0.75f, 0.92f, 1.f};
  // 0 follows the screen's aspect.
  float aspectOverride = 0.f;

  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  // Screen x, y and a distance z along the view axis.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Ray ScreenPointToRay(const Vector2& screen) const;

  // Whether any of the box between `min` and `max` (world, axis-aligned) may show: false
  // only when all its corners lie beyond one edge of the view or behind the near plane.
  bool MaySee(const Vector3& min, const Vector3& max) const;

  Matrix4x4 ViewMatrix() const;
  Matrix4x4 ProjectionMatrix() const;

  // The enabled camera tagged "MainCamera" (else the first enabled camera), or nullptr.
  static Camera* main();
};

}  // namespace engine
