#include "engine/render/mesh.h"

#include <array>
#include <memory>

namespace engine {

namespace {
void AddFace(Mesh& m, Vector3 n, Vector3 u, Vector3 v) {
  // A unit square face at distance 0.5 along n, spanned by u and v (u x v = n).
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  Vector3 c = n * 0.5f;
  m.vertices.push_back({c - u * 0.5f - v * 0.5f, n, {0, 1}});
  m.vertices.push_back({c + u * 0.5f - v * 0.5f, n, {1, 1}});
  m.vertices.push_back({c + u * 0.5f + v * 0.5f, n, {1, 0}});
  m.vertices.push_back({c - u * 0.5f + v * 0.5f, n, {0, 0}});
  // Clockwise seen from outside in our left-handed world (front faces are clockwise).
  for (std::uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) m.indices.push_back(base + i);
}

void BuildBox(Mesh& m) {
  AddFace(m, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
  AddFace(m, {-1, 0, 0}, {0, 0, -1}, {0, 1, 0});
  AddFace(m, {0, 1, 0}, {1, 0, 0}, {0, 0, 1});
  AddFace(m, {0, -1, 0}, {1, 0, 0}, {0, 0, -1});
  AddFace(m, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0});
  AddFace(m, {0, 0, -1}, {1, 0, 0}, {0, 1, 0});
}

// A triangle whose corners a, b, c run clockwise seen from outside (our front faces).
void Tri(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  m.indices.push_back(a);
  m.indices.push_back(b);
  m.indices.push_back(c);
}

void BuildSphere(Mesh& m) {
  constexpr int kRings = 6, kSegments = 8;
  for (int r = 0; r <= kRings; ++r) {
    float phi = Mathf::PI * static_cast<float>(r) / kRings;
    for (int s = 0; s <= kSegments; ++s) {
      float theta = 2.f * Mathf::PI * static_cast<float>(s) / kSegments;
      Vector3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
      m.vertices.push_back({n * 0.5f, n, {static_cast<float>(s) / kSegments, static_cast<float>(r) / kRings}});
    }
  }
  for (int r = 0; r < kRings; ++r)
    for (int s = 0; s < kSegments; ++s) {
      auto a = static_cast<std::uint32_t>(r * (kSegments + 1) + s), b = a + kSegments + 1;
      Tri(m, a, a + 1, b);
      Tri(m, a + 1, b + 1, b);
    }
}

// A cylinder (topRadius = bottom) or cone (topRadius 0) along y, height 1.
void BuildRound(Mesh& m, float topRadius) {
  constexpr int kSegments = 8;
  const float bottomRadius = 0.5f;
  const float slope = (bottomRadius - topRadius);  // radial change per unit height
  for (int s = 0; s <= kSegments; ++s) {
    float t = 2.f * Mathf::PI * static_cast<float>(s) / kSegments;
    Vector3 dir(std::cos(t), 0, std::sin(t));
    Vector3 n = glm::normalize(Vector3(dir.x, slope, dir.z));
    float u = static_cast<float>(s) / kSegments;
    m.vertices.push_back({dir * bottomRadius + Vector3(0, -0.5f, 0), n, {u, 1}});
    m.vertices.push_back({dir * topRadius + Vector3(0, 0.5f, 0), n, {u, 0}});
  }
  for (int s = 0; s < kSegments; ++s) {
    auto a = static_cast<std::uint32_t>(s * 2);
    // Outward winding: seen from outside the side runs bottom a, top a+1, next bottom a+2.
    Tri(m, a, a + 1, a + 2);
    Tri(m, a + 1, a + 3, a + 2);
  }
  auto cap = [&](float y, float radius, Vector3 n) {
    auto centre = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int s = 0; s <= kSegments; ++s) {
      float t = 2.f * Mathf::PI * static_cast<float>(s) / kSegments;
      Vector3 p(std::cos(t) * radius, y, std::sin(t) * radius);
      m.vertices.push_back({p, n, {0.5f + std::cos(t) * 0.5f, 0.5f + std::sin(t) * 0.5f}});
    }
    for (int s = 0; s < kSegments; ++s) {
      auto a = centre + 1 + static_cast<std::uint32_t>(s);
      if (n.y > 0) Tri(m, centre, a + 1, a);
      else Tri(m, centre, a, a + 1);
    }
  };
  cap(-0.5f, bottomRadius, {0, -1, 0});
  if (topRadius > 0) cap(0.5f, topRadius, {0, 1, 0});
}

void BuildQuad(Mesh& m) { AddFace(m, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}); for (auto& v : m.vertices) v.position.z = 0; }
void BuildPlane(Mesh& m) { AddFace(m, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}); for (auto& v : m.vertices) v.position.y = 0; }
}  // namespace

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = Vector3(0.f);
    return;
  }
  boundsMin = boundsMax = vertices[0].position;
  for (const MeshVertex& v : vertices) {
    boundsMin = glm::min(boundsMin, v.position);
    boundsMax = glm::max(boundsMax, v.position);
  }
}

Mesh* Mesh::Primitive(PrimitiveType type) {
  static std::array<std::unique_ptr<Mesh>, static_cast<size_t>(PrimitiveType::Count)> meshes;
  auto& slot = meshes[static_cast<size_t>(type)];
  if (!slot) {
    slot = std::make_unique<Mesh>();
    static constexpr const char* kNames[] = {"Box", "Sphere", "Cylinder", "Cone", "Quad", "Plane"};
    slot->name = kNames[static_cast<size_t>(type)];
    switch (type) {
      case PrimitiveType::Box: BuildBox(*slot); break;
      case PrimitiveType::Sphere: BuildSphere(*slot); break;
      case PrimitiveType::Cylinder: BuildRound(*slot, 0.5f); break;
      case PrimitiveType::Cone: BuildRound(*slot, 0.f); break;
      case PrimitiveType::Quad: BuildQuad(*slot); break;
      case PrimitiveType::Plane: BuildPlane(*slot); break;
      case PrimitiveType::Count: break;
    }
    slot->RecalculateBounds();
  }
  return slot.get();
}

}  // namespace engine
