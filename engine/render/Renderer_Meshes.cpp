// The mesh passes: opaque batches nearest first with the depth test (the ground last), so hidden
// pixels are seldom shaded, then see-through meshes back to front. A batch is one shader variant,
// texture and shape; each instance carries its material's colour.
#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "engine/render/Gl.h"
#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Renderer_Impl.h"
#include "engine/render/Shaders.h"
#include "engine/render/ViewVolume.h"

namespace engine {
namespace {

using MeshItem = Renderer::Impl::MeshItem;
using MeshRun = Renderer::Impl::MeshRun;

// What puts items in one batch: the shader variant, the texture and the shape.
auto BatchKey(const MeshItem& i) { return std::tuple(i.shading, i.texture, i.mesh, i.detail, i.mirrored); }

bool SameBatch(const MeshItem& a, const MeshItem& b) { return BatchKey(a) == BatchKey(b); }

// What every variant is given once a frame: the view, the sun and the eye.
struct FrameLight {
  glm::vec3 toLight, lightColor, ambient, cameraPosition;
};

FrameLight SceneLight(const Camera& camera) {
  const Light* light = Light::main();
  // With no light in the scene, a soft light from above keeps shapes readable.
  glm::vec3 toLight = light ? -light->transform().forward() : glm::normalize(glm::vec3(0.3f, 1.0f, -0.4f));
  Color lc = light ? light->color() : Color::White();
  float intensity = light ? light->intensity() : 0.6f;
  Color ambient = light ? light->ambientColor() : Color{0.5f, 0.5f, 0.5f, 1.0f};
  return {toLight, glm::vec3(lc.r, lc.g, lc.b) * intensity, {ambient.r, ambient.g, ambient.b},
          camera.transform().position()};
}

// Appends the runs of `items` (already in batch order), whose instances sit from `first` on.
void AddRuns(std::vector<MeshRun>& runs, const std::vector<MeshItem>& items, uint32_t first, bool transparent) {
  for (size_t i = 0; i < items.size();) {
    size_t j = i + 1;
    float nearest = items[i].depth;
    while (j < items.size() && SameBatch(items[i], items[j])) nearest = std::min(nearest, items[j++].depth);
    const bool ground = !transparent && items[i].mesh == PrimitiveMesh::Plane;
    runs.push_back({first + uint32_t(i), uint32_t(j - i), nearest, transparent, ground});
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
  s.runs.clear();
  const glm::mat4 view = camera.worldToCameraMatrix();
  const ViewVolume volume(camera.projectionMatrix(), view, s.stats.sceneHeight);

  for (MeshRenderer* r : MeshRenderer::All()) {
    const Material* material = r->sharedMaterial() ? r->sharedMaterial().get() : s.fallbackMaterial.get();
    glm::mat4 model = r->transform().localToWorldMatrix();
    glm::mat3 linear(model);
    float det = glm::determinant(linear);
    if (!(std::fabs(det) > 1e-12f)) continue;  // scaled to nothing: nothing to see
    // Off the screen: not worth the vertex work, which a software driver pays for every triangle.
    const float stretch = std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
    const glm::vec3 centre(model[3]);
    const float radius = PrimitiveBoundingRadius(r->mesh()) * stretch;
    if (!volume.Sees(centre, radius)) {
      ++s.stats.culledMeshes;
      continue;
    }
    // Small on the screen: a round shape with fewer segments looks the same and costs less.
    const int detail = PrimitiveDetailFor(r->mesh(), volume.PixelsAcross(centre, radius));
    MeshItem item{material, material->shading(), material->texture().get(), r->mesh(), detail, det < 0.0f,
                  (view * model[3]).z, 0.0f, uint32_t(s.instanceScratch.size())};
    const Color& c = material->color();
    s.instanceScratch.push_back({model, glm::transpose(glm::inverse(linear)), {c.r, c.g, c.b, c.a}});
    (material->transparent() ? s.transparent : s.opaque).push_back(item);
  }
  s.stats.meshObjects = int(s.instanceScratch.size());
  if (s.instanceScratch.empty()) return;

  // Opaque: grouped into batches; inside each, every material's objects together and nearest first,
  // the materials by their nearest object. That is the order they had when each material took a call
  // of its own, so where two faces lie in one plane the same one still wins the depth test.
  // The batches are then drawn nearest first.
  std::sort(s.opaque.begin(), s.opaque.end(), [](const MeshItem& a, const MeshItem& b) {
    if (!SameBatch(a, b)) return BatchKey(a) < BatchKey(b);
    if (a.material != b.material) return a.material < b.material;
    return a.depth < b.depth;
  });
  for (size_t i = 0, j = 0; i < s.opaque.size(); i = j) {
    const MeshItem& nearest = s.opaque[i];
    while (j < s.opaque.size() && s.opaque[j].material == nearest.material && SameBatch(s.opaque[j], nearest)) {
      s.opaque[j++].materialDepth = nearest.depth;
    }
  }
  std::sort(s.opaque.begin(), s.opaque.end(), [](const MeshItem& a, const MeshItem& b) {
    if (!SameBatch(a, b)) return BatchKey(a) < BatchKey(b);
    if (a.materialDepth != b.materialDepth) return a.materialDepth < b.materialDepth;
    if (a.material != b.material) return a.material < b.material;
    return a.depth < b.depth;
  });
  // Ties keep the order the renderers were listed in (a plain sort with the index as the last key:
  // a stable sort would take a heap buffer every frame).
  std::sort(s.transparent.begin(), s.transparent.end(), [](const MeshItem& a, const MeshItem& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.instance < b.instance;
  });
  AddRuns(s.runs, s.opaque, 0, false);
  const auto opaqueRuns = std::ptrdiff_t(s.runs.size());
  // Planes are the ground (and pads on it) under everything else: drawn after the rest, the parts
  // that cars, buildings and people cover fail the depth test instead of being shaded and covered.
  std::sort(s.runs.begin(), s.runs.end(), [](const MeshRun& a, const MeshRun& b) {
    if (a.ground != b.ground) return b.ground;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.first < b.first;
  });
  AddRuns(s.runs, s.transparent, uint32_t(s.opaque.size()), true);

  // One upload for the whole frame: opaque instances in batch order, then the see-through ones.
  s.instancesSorted.clear();
  for (const auto* list : {&s.opaque, &s.transparent}) {
    for (const MeshItem& item : *list) s.instancesSorted.push_back(s.instanceScratch[item.instance]);
  }
  s.instanceBuffer = s.instances.Upload(s.instancesSorted.data(), s.instancesSorted.size() * sizeof(MeshInstance));

  const FrameLight light = SceneLight(camera);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);

  const MeshProgram* current = nullptr;
  const ImageData* bound = nullptr;
  for (std::ptrdiff_t r = 0; r < std::ptrdiff_t(s.runs.size()); ++r) {
    const MeshRun& run = s.runs[size_t(r)];
    if (r == opaqueRuns) {
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      // See-through surfaces are hidden by what is in front of them but do not hide each other.
      glDepthMask(GL_FALSE);
    }
    s.BeginPass(run.transparent ? RenderPass::SeeThrough : run.ground ? RenderPass::Ground : RenderPass::Opaque);
    const MeshItem& item = (run.transparent ? s.transparent[run.first - s.opaque.size()] : s.opaque[run.first]);
    std::string error;
    GpuMesh& mesh = s.Mesh(item.mesh, item.shading == Shading::Flat, item.detail);
    MeshProgram* program = s.meshPrograms.Get(item.shading, item.texture != nullptr, &error, mesh.flatFaces());
    if (!program) {
      if (!error.empty()) Log::Error(fmt::format("{}: its shader did not build: {}", item.material->name(), error));
      continue;
    }
    if (program != current) {
      glUseProgram(program->program.id());
      current = program;
      if (program->frame != s.frame) {
        program->frame = s.frame;
        glUniformMatrix4fv(program->viewProjection, 1, GL_FALSE, glm::value_ptr(s.viewProjection));
        glUniform1i(program->texture, 0);
        glUniform3fv(program->toLight, 1, glm::value_ptr(light.toLight));
        glUniform3fv(program->lightColor, 1, glm::value_ptr(light.lightColor));
        glUniform3fv(program->ambient, 1, glm::value_ptr(light.ambient));
        glUniform3fv(program->cameraPosition, 1, glm::value_ptr(light.cameraPosition));
      }
    }
    if (item.texture && item.texture != bound) {
      s.textures.Bind(item.texture);
      bound = item.texture;
    }
    // A mirrored object (one negative scale) turns its triangles' winding around.
    glFrontFace(item.mirrored ? GL_CCW : GL_CW);
    mesh.DrawInstances(s.instanceBuffer, run.first, run.count);
    s.stats.drawCalls += 1;
    s.stats.triangles += mesh.triangleCount() * int(run.count);
  }
  s.EndPass();
  glDepthMask(GL_TRUE);
  glFrontFace(GL_CW);
}

}  // namespace engine
