// The generated low-poly shapes a MeshRenderer can draw, as plain vertex and index lists.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Sizes: cube 1, plane 10 x 10 on xz facing up, quad 1 x 1 on xy facing -z (towards a camera that
// looks along +z), sphere diameter 1, cylinder and capsule 1 wide and 2 tall, cone 1 wide and 1
// tall with its tip up. All centred on the origin.
// The shapes a low-poly scene needs beyond those, each 1 across: a rounded box (a cube with
// bevelled edges, for vehicles, furniture and soft bodies), a flame (a twisted faceted tear with
// its tip up), a wheel (a bevelled tyre turning about x, 0.4 wide) and a ring (a flat band on xz
// facing up, from 0.35 to 0.5 out, for markings on the ground).
enum class PrimitiveMesh { Cube, Plane, Cylinder, Cone, Sphere, Capsule, Quad, RoundedBox, Flame, Wheel, Ring };
inline constexpr int kPrimitiveMeshCount = 11;

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;  // v = 0 at the top row of a texture
};

// Triangles wind clockwise seen from the side their normals face.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
};

// Round shapes (sphere, capsule, cylinder, cone) come in levels of detail: 0 is the full shape, each
// level after it has fewer segments around and fewer rings, for when the shape is small on the
// screen, and reaches a little further out so it covers as much of the screen as the full shape.
// Other shapes have the one level, and any level builds it.
inline constexpr int kPrimitiveDetailLevels = 3;
MeshData BuildPrimitive(PrimitiveMesh kind, int detail = 0);

// The level of `kind` to draw when its bounding sphere is `pixelsAcross` pixels wide on the screen:
// the coarsest whose outline strays from the full shape's true curve by at most about half a pixel.
int PrimitiveDetailFor(PrimitiveMesh kind, float pixelsAcross);

// How far the shape's corners reach from its origin, at any level of detail.
float PrimitiveBoundingRadius(PrimitiveMesh kind);

// Authored names ("Cube", "Plane", ...).
const std::vector<std::pair<std::string, PrimitiveMesh>>& PrimitiveMeshNames();

}  // namespace engine
