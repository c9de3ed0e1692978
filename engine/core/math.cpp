/*
 * Does the arithmetic for colors, vectors, rotations and angles, keeping no state between calls.
 * Rotations are built from degrees or from directions, and ToEuler reads the angles back from the
 * rotated axes in the order Euler applies them. Zero lengths and vertical views take branches of
 * their own.
 */
#include "engine/core/math.h"

namespace engine {

Color Color::Lerp(const Color& a, const Color& b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace Vec3 {
float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  Vector3 d = target - current;
  float len = glm::length(d);
  // The zero test matters for a negative maxDelta, which moves away from the target: without it
  // the division below would be by zero.
  if (len <= maxDelta || len == 0.f) return target;
  return current + d / len * maxDelta;
}
}  // namespace Vec3

namespace Quat {
Quaternion Euler(float x, float y, float z) {
  Quaternion qx = glm::angleAxis(x * Mathf::Deg2Rad, Vector3(1, 0, 0));
  Quaternion qy = glm::angleAxis(y * Mathf::Deg2Rad, Vector3(0, 1, 0));
  Quaternion qz = glm::angleAxis(z * Mathf::Deg2Rad, Vector3(0, 0, 1));
  return qy * qx * qz;
}

static float Wrap360(float deg) {
  float r = std::fmod(deg, 360.f);
  if (r < 0) r += 360.f;
  // Adding 360 to a tiny negative such as -0.00001 rounds to 360 itself, so values this close
  // become 0.
  if (r >= 360.f - 1e-4f) r = 0.f;
  return r;
}

Vector3 ToEuler(const Quaternion& q) {
  Vector3 f = q * Vector3(0, 0, 1);
  Vector3 r = q * Vector3(1, 0, 0);
  Vector3 u = q * Vector3(0, 1, 0);
  float sx = std::clamp(-f.y, -1.f, 1.f);
  // atan2 keeps full precision near straight up or down, where asin does not.
  float x = std::atan2(-f.y, std::sqrt(f.x * f.x + f.z * f.z));
  float y, z;
  if (std::fabs(sx) > 0.99999f) {
    // Looking straight up or down: roll and yaw coincide, put it all in yaw.
    z = 0.f;
    // With roll zero the right axis is (cos y, 0, -sin y), which still gives the yaw when forward
    // has almost no horizontal part.
    y = std::atan2(-r.z, r.x);
  } else {
    y = std::atan2(f.x, f.z);
    // Both heights carry the same positive factor, the cosine of the pitch, so it cancels.
    z = std::atan2(r.y, u.y);
  }
  return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(degrees * Mathf::Deg2Rad, glm::normalize(axis));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  float len = glm::length(forward);
  if (len < 1e-6f) return identity;
  Vector3 f = forward / len;
  Vector3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // Up parallel to forward: pick any perpendicular right.
    r = glm::cross(std::fabs(f.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 0, 1), f);
    r = glm::cross(f, glm::cross(r, f));
  }
  r = glm::normalize(r);
  Vector3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // A quaternion and its negative are the same rotation, hence fabs; min stops rounding from
  // handing acos more than 1, which would give NaN.
  float d = std::min(std::fabs(glm::dot(a, b)), 1.f);
  return 2.f * std::acos(d) * Mathf::Rad2Deg;
}
}  // namespace Quat

namespace Mathf {
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }
float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.f);
  // From 10 to 350 the repeat gives 340, which becomes -20; from 350 to 10 it gives 20 and stays.
  if (d > 180.f) d -= 360.f;
  return d;
}
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
}  // namespace Mathf

}  // namespace engine
