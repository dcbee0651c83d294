// The mesh passes: opaque batches by material and mesh, then see-through meshes back to front.
#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Renderer_Impl.h"
#include "engine/render/Shaders.h"

namespace engine {
namespace {

using MeshItem = Renderer::Impl::MeshItem;

bool SameBatch(const MeshItem& a, const MeshItem& b) {
  return a.material == b.material && a.mesh == b.mesh && a.mirrored == b.mirrored;
}

int ShadingCode(Shading s) {
  switch (s) {
    case Shading::Toon: return shaders::kToon;
    case Shading::Flat: return shaders::kFlat;
    case Shading::Unlit: return shaders::kUnlit;
  }
  return shaders::kToon;
}

void ApplyMaterial(Renderer::Impl& s, const Material& m) {
  const Color& c = m.color();
  glUniform4f(s.mesh.color, c.r, c.g, c.b, c.a);
  glUniform1i(s.mesh.shading, ShadingCode(m.shading()));
  s.textures.Bind(m.texture().get());
}

// Draws `items`, whose instances sit in the same order in the uploaded buffer from instance `first`.
void DrawRuns(Renderer::Impl& s, const std::vector<MeshItem>& items, size_t first) {
  const Material* applied = nullptr;
  for (size_t i = 0; i < items.size();) {
    size_t j = i + 1;
    while (j < items.size() && SameBatch(items[i], items[j])) ++j;
    const MeshItem& item = items[i];
    if (item.material != applied) {
      ApplyMaterial(s, *item.material);
      applied = item.material;
    }
    // A mirrored object (one negative scale) turns its triangles' winding around.
    glFrontFace(item.mirrored ? GL_CCW : GL_CW);
    GpuMesh& mesh = s.Mesh(item.mesh);
    mesh.DrawInstances(s.instanceBuffer, first + i, j - i);
    s.stats.drawCalls += 1;
    s.stats.triangles += mesh.triangleCount() * int(j - i);
    i = j;
  }
}

}  // namespace

void Renderer::DrawMeshes() {
  Impl& s = *impl_;
  const Camera& camera = *s.camera;
  s.opaque.clear();
  s.transparent.clear();
  s.instanceScratch.clear();
  const glm::mat4 view = camera.worldToCameraMatrix();

  for (MeshRenderer* r : MeshRenderer::All()) {
    const Material* material = r->sharedMaterial() ? r->sharedMaterial().get() : s.fallbackMaterial.get();
    glm::mat4 model = r->transform().localToWorldMatrix();
    glm::mat3 linear(model);
    float det = glm::determinant(linear);
    if (!(std::fabs(det) > 1e-12f)) continue;  // scaled to nothing: nothing to see
    MeshItem item{material, r->mesh(), det < 0.0f, 0.0f, uint32_t(s.instanceScratch.size())};
    s.instanceScratch.push_back({model, glm::transpose(glm::inverse(linear))});
    if (material->transparent()) {
      item.depth = (view * model[3]).z;
      s.transparent.push_back(item);
    } else {
      s.opaque.push_back(item);
    }
  }
  s.stats.meshObjects = int(s.instanceScratch.size());
  if (s.instanceScratch.empty()) return;

  std::sort(s.opaque.begin(), s.opaque.end(), [](const MeshItem& a, const MeshItem& b) {
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    return a.mirrored < b.mirrored;
  });
  std::stable_sort(s.transparent.begin(), s.transparent.end(),
                   [](const MeshItem& a, const MeshItem& b) { return a.depth > b.depth; });

  // One upload for the whole frame: opaque instances in batch order, then the see-through ones.
  s.instancesSorted.clear();
  for (const auto* list : {&s.opaque, &s.transparent}) {
    for (const MeshItem& item : *list) s.instancesSorted.push_back(s.instanceScratch[item.instance]);
  }
  const size_t bytes = s.instancesSorted.size() * sizeof(MeshInstance);
  glBindBuffer(GL_ARRAY_BUFFER, s.instanceBuffer);
  if (bytes > s.instanceCapacity) s.instanceCapacity = std::max(bytes, s.instanceCapacity * 2);
  // A fresh store each frame, so the driver need not wait for last frame's draws to finish.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.instanceCapacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), s.instancesSorted.data());

  glUseProgram(s.meshProgram.id());
  glUniformMatrix4fv(s.mesh.viewProjection, 1, GL_FALSE, glm::value_ptr(s.viewProjection));
  glUniform1i(s.mesh.texture, 0);
  glm::vec3 cameraPosition = camera.transform().position();
  glUniform3fv(s.mesh.cameraPosition, 1, glm::value_ptr(cameraPosition));
  const Light* light = Light::main();
  // With no light in the scene, a soft light from above keeps shapes readable.
  glm::vec3 toLight = light ? -light->transform().forward() : glm::normalize(glm::vec3(0.3f, 1.0f, -0.4f));
  Color lc = light ? light->color() : Color::White();
  float intensity = light ? light->intensity() : 0.6f;
  Color ambient = light ? light->ambientColor() : Color{0.5f, 0.5f, 0.5f, 1.0f};
  glUniform3f(s.mesh.toLight, toLight.x, toLight.y, toLight.z);
  glUniform3f(s.mesh.lightColor, lc.r * intensity, lc.g * intensity, lc.b * intensity);
  glUniform3f(s.mesh.ambient, ambient.r, ambient.g, ambient.b);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  DrawRuns(s, s.opaque, 0);

  if (!s.transparent.empty()) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces are hidden by what is in front of them but do not hide each other.
    glDepthMask(GL_FALSE);
    DrawRuns(s, s.transparent, s.opaque.size());
    glDepthMask(GL_TRUE);
  }
  glFrontFace(GL_CW);
}

}  // namespace engine
