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

MeshData BuildPrimitive(PrimitiveMesh kind);

// Authored names ("Cube", "Plane", ...).
const std::vector<std::pair<std::string, PrimitiveMesh>>& PrimitiveMeshNames();

}  // namespace engine
