// The generated shapes: documented sizes, outward normals, and a winding the renderer culls by.
#include "engine/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

struct Expected {
  PrimitiveMesh kind;
  const char* name;
  glm::vec3 min, max;
  float slack = 1e-4f;  // the flame's odd number of twisted sides never quite reaches its round outline
};

const Expected kShapes[] = {
    {PrimitiveMesh::Cube, "Cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveMesh::Plane, "Plane", {-5, 0, -5}, {5, 0, 5}},
    {PrimitiveMesh::Quad, "Quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
    {PrimitiveMesh::Sphere, "Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveMesh::Cylinder, "Cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    {PrimitiveMesh::Capsule, "Capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    {PrimitiveMesh::Cone, "Cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveMesh::RoundedBox, "RoundedBox", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveMesh::Flame, "Flame", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0.06f},
    {PrimitiveMesh::Wheel, "Wheel", {-0.2f, -0.5f, -0.5f}, {0.2f, 0.5f, 0.5f}},
    {PrimitiveMesh::Ring, "Ring", {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
};

TEST(PrimitiveMeshTest, ShapesHaveTheirDocumentedExtents) {
  for (const Expected& e : kShapes) {
    MeshData m = BuildPrimitive(e.kind);
    ASSERT_FALSE(m.indices.empty()) << e.name;
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const MeshVertex& v : m.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(lo[axis], e.min[axis], e.slack) << e.name << " axis " << axis;
      EXPECT_NEAR(hi[axis], e.max[axis], e.slack) << e.name << " axis " << axis;
    }
  }
}

// Seen from outside, every triangle must wind the way the renderer treats as front (the edge cross
// product along the normal), or back-face culling would hide it. Closed shapes must also point
// their faces away from their centre.
TEST(PrimitiveMeshTest, TrianglesFaceOutwardAndAgreeWithTheirNormals) {
  for (const Expected& e : kShapes) {
    MeshData m = BuildPrimitive(e.kind);
    const bool flat = e.kind == PrimitiveMesh::Plane || e.kind == PrimitiveMesh::Quad || e.kind == PrimitiveMesh::Ring;
    int wrong = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      ASSERT_LT(m.indices[i + 2], m.vertices.size()) << e.name;
      const MeshVertex& a = m.vertices[m.indices[i]];
      const MeshVertex& b = m.vertices[m.indices[i + 1]];
      const MeshVertex& c = m.vertices[m.indices[i + 2]];
      glm::vec3 winding = glm::cross(b.position - a.position, c.position - a.position);
      glm::vec3 centroid = (a.position + b.position + c.position) / 3.0f;
      glm::vec3 normal = a.normal + b.normal + c.normal;
      if (glm::dot(winding, normal) <= 0.0f) ++wrong;
      if (!flat && glm::dot(winding, centroid) <= 0.0f) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << e.name;
  }
  // The flat pieces face where the house expects: the ground up, a quad toward a camera looking along +z.
  EXPECT_EQ(BuildPrimitive(PrimitiveMesh::Plane).vertices[0].normal, glm::vec3(0, 1, 0));
  EXPECT_EQ(BuildPrimitive(PrimitiveMesh::Quad).vertices[0].normal, glm::vec3(0, 0, -1));
  EXPECT_EQ(BuildPrimitive(PrimitiveMesh::Ring).vertices[0].normal, glm::vec3(0, 1, 0));
}

// Every shape has a name a template can use, and the renderer's mesh table has room for all of them.
TEST(PrimitiveMeshTest, EveryShapeIsNamedOnce) {
  const auto& names = PrimitiveMeshNames();
  EXPECT_EQ(int(names.size()), kPrimitiveMeshCount);
  for (int i = 0; i < kPrimitiveMeshCount; ++i) {
    int found = 0;
    for (const auto& [name, kind] : names) found += int(kind) == i ? 1 : 0;
    EXPECT_EQ(found, 1) << "shape " << i;
  }
}

}  // namespace
}  // namespace engine
