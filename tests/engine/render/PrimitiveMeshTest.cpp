// The generated shapes: documented sizes, outward normals, and a winding the renderer culls by.
#include "engine/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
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
  for (int level = 0; level < kPrimitiveDetailLevels; ++level) {
    for (const Expected& e : kShapes) {
      MeshData m = BuildPrimitive(e.kind, level);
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
      EXPECT_EQ(wrong, 0) << e.name << " at level " << level;
    }
  }
  // The flat pieces face where the house expects: the ground up, a quad toward a camera looking along +z.
  EXPECT_EQ(BuildPrimitive(PrimitiveMesh::Plane).vertices[0].normal, glm::vec3(0, 1, 0));
  EXPECT_EQ(BuildPrimitive(PrimitiveMesh::Quad).vertices[0].normal, glm::vec3(0, 0, -1));
  EXPECT_EQ(BuildPrimitive(PrimitiveMesh::Ring).vertices[0].normal, glm::vec3(0, 1, 0));
}

// A round shape small on the screen is drawn with fewer triangles, about as wide as the full one
// (its corners pushed out a little so it covers the same area, not shrunk inside the full outline);
// shapes with only the one level build the same at any level.
TEST(PrimitiveMeshTest, CoarserLevelsHaveFewerTrianglesAndKeepTheirSize) {
  auto widest = [](const MeshData& m) {
    float r = 0.0f;
    for (const MeshVertex& v : m.vertices) r = std::max(r, glm::length(glm::vec2(v.position.x, v.position.z)));
    return r;
  };
  for (PrimitiveMesh kind : {PrimitiveMesh::Sphere, PrimitiveMesh::Capsule, PrimitiveMesh::Cylinder, PrimitiveMesh::Cone}) {
    const MeshData full = BuildPrimitive(kind);
    size_t previous = full.indices.size();
    for (int level = 1; level < kPrimitiveDetailLevels; ++level) {
      const MeshData coarse = BuildPrimitive(kind, level);
      EXPECT_LT(coarse.indices.size(), previous) << int(kind) << " level " << level;
      previous = coarse.indices.size();
      EXPECT_GT(widest(coarse), widest(full)) << int(kind) << " level " << level;
      EXPECT_LT(widest(coarse), widest(full) * 1.15f) << int(kind) << " level " << level;
      EXPECT_LE(widest(coarse), PrimitiveBoundingRadius(kind)) << "culling must allow for the widest level";
    }
  }
  EXPECT_EQ(BuildPrimitive(PrimitiveMesh::Cube, 2).indices, BuildPrimitive(PrimitiveMesh::Cube).indices);
}

// The level follows the size on the screen: full detail up close, the coarsest for a speck, and
// never a level a shape does not have.
TEST(PrimitiveMeshTest, TheLevelOfDetailFollowsTheSizeOnTheScreen) {
  struct Case {
    PrimitiveMesh kind;
    float pixelsAcross;
    int level;
  };
  const Case cases[] = {
      {PrimitiveMesh::Sphere, 400.0f, 0}, {PrimitiveMesh::Sphere, 60.0f, 0}, {PrimitiveMesh::Sphere, 15.0f, 1},
      {PrimitiveMesh::Sphere, 4.0f, 2},   {PrimitiveMesh::Capsule, 4.0f, 2}, {PrimitiveMesh::Cylinder, 15.0f, 1},
      {PrimitiveMesh::Cube, 4.0f, 0},     {PrimitiveMesh::Flame, 4.0f, 0},   {PrimitiveMesh::Sphere, 0.0f, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PrimitiveDetailFor(c.kind, c.pixelsAcross), c.level) << int(c.kind) << " at " << c.pixelsAcross << " px";
  }
  int previous = 0;
  for (float px = 200.0f; px > 0.5f; px *= 0.8f) {
    const int level = PrimitiveDetailFor(PrimitiveMesh::Sphere, px);
    EXPECT_GE(level, previous) << "smaller never means more detail, at " << px << " px";
    previous = level;
  }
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
