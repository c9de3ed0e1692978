// The primitives' triangles: every one has area and faces outwards (clockwise seen from
// outside), and the coarse stand-ins cover the same bounds with fewer triangles.
#include <gtest/gtest.h>

#include "engine/render/mesh.h"

using namespace engine;

namespace {

struct Case {
  PrimitiveType type;
  bool flat;  // quad and plane: one-sided cards, checked against their normal
};

void ExpectSoundTriangles(const Mesh& m, bool flat, const char* what) {
  ASSERT_EQ(m.indices.size() % 3, 0u) << what;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &c = m.vertices[m.indices[i + 2]];
    // Clockwise seen from outside in our left-handed world: (b - a) x (c - a) points outwards.
    const Vector3 n = glm::cross(b.position - a.position, c.position - a.position);
    ASSERT_GT(glm::length(n), 1e-6f) << what << ": zero-area triangle at index " << i;
    const Vector3 centroid = (a.position + b.position + c.position) / 3.f;
    const Vector3 outwards = flat ? a.normal : centroid;
    EXPECT_GT(glm::dot(n, outwards), 0.f) << what << ": triangle at index " << i << " faces inwards";
  }
}

TEST(PrimitiveMesh, TrianglesHaveAreaAndFaceOutwards) {
  for (Case c : {Case{PrimitiveType::Box, false}, Case{PrimitiveType::Sphere, false}, Case{PrimitiveType::Cylinder, false},
                 Case{PrimitiveType::Cone, false}, Case{PrimitiveType::Quad, true}, Case{PrimitiveType::Plane, true}}) {
    const Mesh* m = Mesh::Primitive(c.type);
    ExpectSoundTriangles(*m, c.flat, m->name.c_str());
    if (m->coarse) ExpectSoundTriangles(*m->coarse, c.flat, m->coarse->name.c_str());
  }
}

TEST(PrimitiveMesh, CoarseVersionsKeepTheBoundsWithFewerTriangles) {
  for (PrimitiveType t : {PrimitiveType::Cylinder, PrimitiveType::Cone}) {
    const Mesh* m = Mesh::Primitive(t);
    ASSERT_NE(m->coarse, nullptr) << m->name;
    EXPECT_LT(m->coarse->indices.size(), m->indices.size()) << m->name;
    EXPECT_EQ(m->coarse->boundsMax.y, m->boundsMax.y) << m->name;
    EXPECT_EQ(m->coarse->boundsMin.y, m->boundsMin.y) << m->name;
    EXPECT_NEAR(m->coarse->boundsMax.x, m->boundsMax.x, 1e-6f) << m->name;
    EXPECT_EQ(m->coarse->coarse, nullptr);
  }
  EXPECT_EQ(Mesh::Primitive(PrimitiveType::Box)->coarse, nullptr);
}

}  // namespace
