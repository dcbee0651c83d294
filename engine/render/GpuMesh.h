// A primitive's vertices and indices on the GPU, drawn many times at once from an instance buffer.
#pragma once

#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

struct MeshData;

// Per-object data of an instanced draw. The colour is the material's, so materials that differ
// only in colour draw in one call.
struct MeshInstance {
  glm::mat4 model;
  glm::mat3 normalMatrix;
  glm::vec4 color;
};

// The same triangles with no shared corners, each corner carrying its face's normal: what lights a
// low-poly surface one facet at a time from the vertex shader.
MeshData Faceted(const MeshData& smooth);

class GpuMesh {
 public:
  explicit GpuMesh(const MeshData& data);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  // Draws `count` instances read from `instanceBuffer` starting at instance `first`: one draw call.
  void DrawInstances(uint32_t instanceBuffer, size_t first, size_t count) const;
  // The GL context went away and took its objects with it: the names are let go without deleting
  // them (a lost context has no objects to delete, and a new one may reuse the names).
  void Forget() { vao_ = vertices_ = indices_ = 0; }
  int triangleCount() const { return indexCount_ / 3; }
  // Every triangle's corners carry one normal (a cube's, a faceted shape's): its light is the same
  // across each face.
  bool flatFaces() const { return flatFaces_; }

 private:
  uint32_t vao_ = 0, vertices_ = 0, indices_ = 0;
  int indexCount_ = 0;
  bool flatFaces_ = false;
};

}  // namespace engine
