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
enum class PrimitiveMesh { Cube, Plane, Cylinder, Cone, Sphere, Capsule, Quad };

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
