// Vertex layout of the lit meshes and their instanced draws.
#include "engine/render/GpuMesh.h"

#include "engine/render/Gl.h"

#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Shaders.h"

namespace engine {

// Each index becomes a vertex of its own, so the new indices simply run 0, 1, 2 and on: 36 indices
// give 36 vertices however many corners were shared. One or two indices left over after the last
// whole triangle are dropped.
MeshData Faceted(const MeshData& smooth) {
  MeshData out;
  out.vertices.reserve(smooth.indices.size());
  out.indices.reserve(smooth.indices.size());
  for (size_t t = 0; t + 2 < smooth.indices.size(); t += 3) {
    const MeshVertex& a = smooth.vertices[smooth.indices[t]];
    const MeshVertex& b = smooth.vertices[smooth.indices[t + 1]];
    const MeshVertex& c = smooth.vertices[smooth.indices[t + 2]];
    glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    // A triangle with no area has a zero cross product; it borrows its first corner's normal,
    // since dividing by that length would give NaN.
    const float length = glm::length(n);
    // The face's own normal, turned to the side its corners' normals agree on.
    n = length > 0.0f ? n / length : a.normal;
    if (glm::dot(n, a.normal + b.normal + c.normal) < 0.0f) n = -n;
    for (const MeshVertex* v : {&a, &b, &c}) {
      out.indices.push_back(uint32_t(out.vertices.size()));
      out.vertices.push_back({v->position, n, v->uv});
    }
  }
  return out;
}

GpuMesh::GpuMesh(const MeshData& data) {
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vertices_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &indices_);
  // The vertex array records this binding, so it has to happen while vao_ is bound; DrawInstances
  // then finds its indices without binding them.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
               GL_STATIC_DRAW);
  indexCount_ = int(data.indices.size());
  // An empty mesh does not count as flat. The comparison is exact, and the loop stops at the first
  // triangle whose corners differ.
  flatFaces_ = indexCount_ > 0;
  for (size_t t = 0; flatFaces_ && t + 2 < data.indices.size(); t += 3) {
    const glm::vec3& n = data.vertices[data.indices[t]].normal;
    flatFaces_ = n == data.vertices[data.indices[t + 1]].normal && n == data.vertices[data.indices[t + 2]].normal;
  }

  const auto stride = GLsizei(sizeof(MeshVertex));
  glEnableVertexAttribArray(shaders::kPosition);
  // Each pointer call captures the buffer bound to GL_ARRAY_BUFFER at that moment, here vertices_,
  // so later binds leave these three attributes alone.
  glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(shaders::kNormal);
  glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(shaders::kUv);
  glVertexAttribPointer(shaders::kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  // The instance's matrices and colour, one step per instance.
  for (GLuint i = shaders::kModel; i <= shaders::kColor; ++i) {
    // These get no pointer here: the instance buffer is known only at draw time, so DrawInstances
    // must set them before drawing.
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  // After Forget the names are 0, and nothing is deleted.
  if (!vao_) return;
  glDeleteBuffers(1, &vertices_);
  glDeleteBuffers(1, &indices_);
  glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::DrawInstances(uint32_t instanceBuffer, size_t first, size_t count) const {
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // GL 3.3 has no base instance, so the instance attributes are pointed at the batch instead.
  const auto stride = GLsizei(sizeof(MeshInstance));
  // With first = 10, every instance pointer starts ten strides into the buffer, so instance 0 of
  // the draw reads entry 10.
  const size_t base = first * sizeof(MeshInstance);
  // A matrix attribute takes one location per column; column 2 of the model matrix starts 32 bytes
  // into it.
  for (GLuint col = 0; col < 4; ++col) {
    glVertexAttribPointer(shaders::kModel + col, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(MeshInstance, model) + col * sizeof(glm::vec4)));
  }
  // These columns are three floats each, so column 2 starts 24 bytes in.
  for (GLuint col = 0; col < 3; ++col) {
    glVertexAttribPointer(shaders::kNormalMatrix + col, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(MeshInstance, normalMatrix) + col * sizeof(glm::vec3)));
  }
  glVertexAttribPointer(shaders::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(base + offsetof(MeshInstance, color)));
  glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, GLsizei(count));
}

}  // namespace engine
