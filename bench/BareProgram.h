// The yardstick for the renderer: the same mesh triangles the scene draws (the same shapes left
// out and the same levels of detail), with the simplest lit shader and nothing else (no materials, no sorting, no particles, no interface), in plain GL.
#pragma once

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/ViewVolume.h"

#include "LinkProgram.h"

namespace bench {

class BareProgram {
 public:
  // Copies what the live scene draws: the shape, level of detail and place of every mesh renderer
  // the renderer would not leave out (outside the view, scaled to nothing), and the camera's view.
  // `sceneHeight`: the height in pixels the renderer draws the scene at, which picks the details.
  // Called again, it follows the scene as it is now (a camera that moved, people who walked in view).
  bool Capture(int sceneHeight) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    objects_.clear();
    triangles_ = 0;
    const glm::mat4 view = camera->worldToCameraMatrix();
    viewProjection_ = camera->projectionMatrix() * view;
    const engine::ViewVolume volume(camera->projectionMatrix(), view, sceneHeight);
    const engine::Color bg = camera->backgroundColor();
    background_ = {bg.r, bg.g, bg.b};
    for (engine::MeshRenderer* r : engine::MeshRenderer::All()) {
      const glm::mat4 model = r->transform().localToWorldMatrix();
      const glm::mat3 linear(model);
      if (!(std::fabs(glm::determinant(linear)) > 1e-12f)) continue;
      const float stretch = std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
      const glm::vec3 centre(model[3]);
      const float radius = engine::PrimitiveBoundingRadius(r->mesh()) * stretch;
      if (!volume.Sees(centre, radius)) continue;
      Mesh& mesh = MeshFor(r->mesh(), engine::PrimitiveDetailFor(r->mesh(), volume.PixelsAcross(centre, radius)));
      objects_.push_back({&mesh, model});
      triangles_ += mesh.indexCount / 3;
    }
    return Build();
  }
  ~BareProgram() {
    for (auto& [kind, m] : meshes_) {
      glDeleteBuffers(1, &m.vbo);
      glDeleteBuffers(1, &m.ibo);
      glDeleteVertexArrays(1, &m.vao);
    }
    if (program_) glDeleteProgram(program_);
  }

  // One frame into the default framebuffer at `size`.
  void Draw(glm::ivec2 size) const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    // Scissoring would also confine glClear to its box, so it goes off before the clear.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // glClear leaves the depth buffer alone while depth writes are masked, so they must be on by
    // then.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Clockwise triangles face front here, the reverse of GL's default; with culling on, the wrong
    // order would drop the visible sides.
    glFrontFace(GL_CW);
    glClearColor(background_.r, background_.g, background_.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program_);
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection_));
    for (const Object& o : objects_) {
      glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(o.model));
      glBindVertexArray(o.mesh->vao);
      // The null pointer is an offset of zero into the index buffer that the vertex array
      // remembers.
      glDrawElements(GL_TRIANGLES, o.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
  }
  int triangles() const { return triangles_; }
  int drawCalls() const { return int(objects_.size()); }

 private:
  struct Mesh {
    engine::MeshData data;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
  };
  struct Object {
    // Points into meshes_, whose map nodes stay put as more are inserted.
    const Mesh* mesh;
    glm::mat4 model;
  };

  Mesh& MeshFor(engine::PrimitiveMesh kind, int detail) {
    // One key per pair as long as detail stays below kPrimitiveDetailLevels; with 3 levels, kind 2
    // at detail 1 would be 7.
    auto [it, fresh] = meshes_.try_emplace(int(kind) * engine::kPrimitiveDetailLevels + detail);
    if (fresh) {
      it->second.data = engine::BuildPrimitive(kind, detail);
      it->second.indexCount = GLsizei(it->second.data.indices.size());
    }
    return it->second;
  }

  bool Build() {
    if (!program_ && !BuildProgram()) return false;
    for (auto& [kind, m] : meshes_) {
      if (!m.vao) Upload(m);
    }
    glBindVertexArray(0);
    return true;
  }

  bool BuildProgram() {
    static const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform mat4 uModel;
out vec3 vColor;
void main() {
  vec3 n = normalize(mat3(uModel) * aNormal);
  vColor = vec3(0.8) * (0.45 + 0.55 * max(dot(n, normalize(vec3(0.3, 1.0, -0.4))), 0.0));
  gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";
    static const char* kFragment = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";
    program_ = LinkProgram(kVertex, kFragment);
    if (!program_) return false;
    uViewProjection_ = glGetUniformLocation(program_, "uViewProjection");
    uModel_ = glGetUniformLocation(program_, "uModel");
    return true;
  }

  static void Upload(Mesh& m) {
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m.data.vertices.size() * sizeof(engine::MeshVertex)),
                 m.data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.data.indices.size() * sizeof(uint32_t)), m.data.indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = GLsizei(sizeof(engine::MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(engine::MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(engine::MeshVertex, normal)));
  }


  std::map<int, Mesh> meshes_;
  std::vector<Object> objects_;
  glm::mat4 viewProjection_{1.0f};
  glm::vec3 background_{0.0f};
  GLuint program_ = 0;
  GLint uViewProjection_ = -1, uModel_ = -1;
  int triangles_ = 0;
};

}  // namespace bench
