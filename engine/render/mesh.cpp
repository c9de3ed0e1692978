#include "engine/render/mesh.h"

#include <array>
#include <memory>
#include <string>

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

// Triangles matter more than pixels to a software rasteriser, so none is wasted: the
// pole rings and the cone's apex make no zero-area triangles, and caps are fans from a
// rim vertex (the same polygon as a fan from the centre, two triangles fewer).
void BuildSphere(Mesh& m, int rings, int segments) {
  const auto kRings = static_cast<float>(rings), kSegments = static_cast<float>(segments);
  for (int r = 0; r <= rings; ++r) {
    float phi = Mathf::PI * static_cast<float>(r) / kRings;
    for (int s = 0; s <= segments; ++s) {
      float theta = 2.f * Mathf::PI * static_cast<float>(s) / kSegments;
      Vector3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
      m.vertices.push_back({n * 0.5f, n, {static_cast<float>(s) / kSegments, static_cast<float>(r) / kRings}});
    }
  }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      auto a = static_cast<std::uint32_t>(r * (segments + 1) + s), b = a + static_cast<std::uint32_t>(segments) + 1;
      if (r > 0) Tri(m, a, a + 1, b);
      if (r < rings - 1) Tri(m, a + 1, b + 1, b);
    }
}

// A cylinder (topRadius = bottom) or cone (topRadius 0) along y, height 1.
void BuildRound(Mesh& m, float topRadius, int kSegments) {
  const float bottomRadius = 0.5f;
  const float slope = (bottomRadius - topRadius);  // radial change per unit height
  for (int s = 0; s <= kSegments; ++s) {
    float t = 2.f * Mathf::PI * static_cast<float>(s) / static_cast<float>(kSegments);
    Vector3 dir(std::cos(t), 0, std::sin(t));
    Vector3 n = glm::normalize(Vector3(dir.x, slope, dir.z));
    float u = static_cast<float>(s) / static_cast<float>(kSegments);
    m.vertices.push_back({dir * bottomRadius + Vector3(0, -0.5f, 0), n, {u, 1}});
    m.vertices.push_back({dir * topRadius + Vector3(0, 0.5f, 0), n, {u, 0}});
  }
  for (int s = 0; s < kSegments; ++s) {
    auto a = static_cast<std::uint32_t>(s * 2);
    // Outward winding: seen from outside the side runs bottom a, top a+1, next bottom a+2.
    Tri(m, a, a + 1, a + 2);
    if (topRadius > 0) Tri(m, a + 1, a + 3, a + 2);
  }
  auto cap = [&](float y, float radius, Vector3 n) {
    auto rim = static_cast<std::uint32_t>(m.vertices.size());
    for (int s = 0; s < kSegments; ++s) {
      float t = 2.f * Mathf::PI * static_cast<float>(s) / static_cast<float>(kSegments);
      Vector3 p(std::cos(t) * radius, y, std::sin(t) * radius);
      m.vertices.push_back({p, n, {0.5f + std::cos(t) * 0.5f, 0.5f + std::sin(t) * 0.5f}});
    }
    for (int s = 1; s + 1 < kSegments; ++s) {
      auto a = rim + static_cast<std::uint32_t>(s);
      if (n.y > 0) Tri(m, rim, a + 1, a);
      else Tri(m, rim, a, a + 1);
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

namespace {
// Round primitives at full detail and, as their `coarse` stand-in, with fewer segments.
constexpr int kRoundSegments = 8, kCoarseRoundSegments = 6;
constexpr int kSphereRings = 6;

void BuildPrimitive(Mesh& m, PrimitiveType type, bool coarse) {
  const int segments = coarse ? kCoarseRoundSegments : kRoundSegments;
  switch (type) {
    case PrimitiveType::Box: BuildBox(m); break;
    case PrimitiveType::Sphere: BuildSphere(m, kSphereRings, segments); break;
    case PrimitiveType::Cylinder: BuildRound(m, 0.5f, segments); break;
    case PrimitiveType::Cone: BuildRound(m, 0.f, segments); break;
    case PrimitiveType::Quad: BuildQuad(m); break;
    case PrimitiveType::Plane: BuildPlane(m); break;
    case PrimitiveType::Count: break;
  }
  m.RecalculateBounds();
}

// Spheres keep their detail: fewer rings show in their shading sooner than in their outline.
bool HasCoarse(PrimitiveType type) { return type == PrimitiveType::Cylinder || type == PrimitiveType::Cone; }
}  // namespace

Mesh* Mesh::Primitive(PrimitiveType type) {
  constexpr auto kCount = static_cast<size_t>(PrimitiveType::Count);
  static std::array<std::unique_ptr<Mesh>, kCount> meshes, coarseMeshes;
  const auto i = static_cast<size_t>(type);
  auto& slot = meshes[i];
  if (!slot) {
    static constexpr const char* kNames[] = {"Box", "Sphere", "Cylinder", "Cone", "Quad", "Plane"};
    slot = std::make_unique<Mesh>();
    slot->name = kNames[i];
    BuildPrimitive(*slot, type, false);
    if (HasCoarse(type)) {
      coarseMeshes[i] = std::make_unique<Mesh>();
      coarseMeshes[i]->name = std::string(kNames[i]) + " (coarse)";
      BuildPrimitive(*coarseMeshes[i], type, true);
      slot->coarse = coarseMeshes[i].get();
    }
  }
  return slot.get();
}

}  // namespace engine
