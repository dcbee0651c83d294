// The quad passes: particles and world-space canvases in the 3D view, then screen canvases on top.
#include <algorithm>
#include <cmath>

#include "engine/render/Gl.h"
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Renderer_Impl.h"
#include "engine/render/Shaders.h"
#include "engine/render/ViewVolume.h"
#include "engine/resources/ImageData.h"
#include "engine/resources/Resources.h"

#if __has_include("engine/ui/Canvas.h")
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#define BRIGADE_RENDER_CANVASES 1
#endif
#if __has_include("engine/particles/ParticleEffect.h")
#include "engine/particles/ParticleEffect.h"
#define BRIGADE_RENDER_PARTICLES 1
#endif

namespace engine {
namespace {

// The texture vertices [first, first + count) are drawn with: a sprite of an atlas is drawn from its
// page, its texture coordinates moved into its rectangle there, so sprites of one page share runs.
const ImageData* OnItsPage(Renderer::Impl& s, const ImageData* texture, uint32_t first, uint32_t count) {
  if (texture == nullptr || !texture->page) return texture;
  for (uint32_t v = first; v < first + count; ++v) s.spriteVertices[v].uv = texture->PageUv(s.spriteVertices[v].uv);
  return texture->page.get();
}

#ifdef BRIGADE_RENDER_PARTICLES
// The material of the effect at `index` in ParticleEffect::All(), looked up again only when another effect
// took that place or the effect's path changed.
const Material* ParticleMaterialOf(Renderer::Impl& s, size_t index, const ParticleEffect& effect) {
  Renderer::Impl::ParticleMaterial& slot = s.particleMaterials[index];
  if (slot.effect != &effect || slot.path != effect.material) {
    slot.effect = &effect;
    slot.path = effect.material;
    slot.material = effect.material.empty() ? nullptr : Material::Load(effect.material);
  }
  return slot.material.get();
}
#endif

// Particles of every effect as quads turned to face the camera, tinted by their colour. A particle
// whose quad lies wholly outside the view is left out: off the screen it would only cost vertex work.
void CollectParticles(Renderer::Impl& s) {
#ifdef BRIGADE_RENDER_PARTICLES
  const Transform& eye = s.camera->transform();
  const ViewVolume volume(s.camera->projectionMatrix(), s.camera->worldToCameraMatrix(), s.stats.sceneHeight);
  const glm::vec3 right = eye.right() * 0.5f, up = eye.up() * 0.5f;
  const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  const std::vector<ParticleEffect*>& effects = ParticleEffect::All();
  s.particleMaterials.resize(effects.size());
  const uint64_t generation = Material::cacheGeneration();
  if (generation != s.particleMaterialGeneration || Resources::root().native() != s.particleMaterialRoot) {
    for (Renderer::Impl::ParticleMaterial& slot : s.particleMaterials) slot = {};
    s.particleMaterialGeneration = generation;
    s.particleMaterialRoot = Resources::root().native();
  }
  for (size_t i = 0; i < effects.size(); ++i) {
    const ParticleEffect* effect = effects[i];
    if (!effect->isActiveAndEnabled() || effect->particles().empty()) continue;
#ifdef BRIGADE_RENDER_CANVASES
    // An effect that is also a UI graphic is drawn by its canvas, in the UI's drawing order.
    if (effect->gameObject().GetComponent<Graphic>() != nullptr) continue;
#endif
    const Material* material = ParticleMaterialOf(s, i, *effect);
    const ImageData* texture = material ? material->texture().get() : nullptr;
    Color tint = material ? material->color() : Color::White();
    auto first = uint32_t(s.spriteVertices.size());
    const int order[6] = {0, 1, 2, 0, 2, 3};
    // A round puff is drawn over its outline only: the clear corners of its square blend nothing.
    const ImageOutline* outline = texture && texture->outline ? &*texture->outline : nullptr;
    glm::vec3 offsets[8];
    if (outline) {
      for (int k = 0; k < 8; ++k) {
        const glm::vec2 uv = outline->corners[size_t(k)];
        offsets[k] = right * (2.0f * uv.x - 1.0f) + up * (1.0f - 2.0f * uv.y);
      }
    }
    int drawn = 0;
    for (const Particle& p : effect->particles()) {
      // The quad's half diagonal: its corners lie size / 2 along right and up from the centre.
      if (!volume.Sees(p.position, std::fabs(p.size) * 0.7072f)) continue;
      ++drawn;
      Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
      if (outline) {
        // A fan of six triangles: three quads' worth of vertices, regrouped in pairs like the rest.
        for (int k = 1; k + 1 < 8; ++k) {
          for (int i : {0, k, k + 1}) {
            s.spriteVertices.push_back({p.position + offsets[i] * p.size, outline->corners[size_t(i)], c});
          }
        }
        continue;
      }
      const glm::vec3 corners[4] = {p.position + (-right - up) * p.size, p.position + (right - up) * p.size,
                                    p.position + (right + up) * p.size, p.position + (-right + up) * p.size};
      for (int i : order) s.spriteVertices.push_back({corners[i], uvs[i], c});
    }
    s.stats.particles += drawn;
    if (drawn == 0) continue;
    const uint32_t count = uint32_t(s.spriteVertices.size()) - first;
    s.AddSpriteRun(OnItsPage(s, texture, first, count), first, count, false);
  }
#else
  // Particle effects are drawn here once the particle module provides ParticleEffect.
  (void)s;
#endif
}

void AppendMesh(Renderer::Impl& s, const UIMesh& mesh, bool screen) {
  auto base = uint32_t(s.spriteVertices.size());
  s.spriteVertices.insert(s.spriteVertices.end(), mesh.vertices.begin(), mesh.vertices.end());
  for (const UIDrawCommand& cmd : mesh.commands) {
    if (size_t(cmd.firstVertex) + cmd.vertexCount > mesh.vertices.size()) continue;
    s.AddSpriteRun(OnItsPage(s, cmd.texture, base + cmd.firstVertex, cmd.vertexCount), base + cmd.firstVertex,
                   cmd.vertexCount, screen);
  }
}

// Canvases of one kind (world-space or screen) by sorting order, then the queued meshes of that kind.
void CollectCanvases(Renderer::Impl& s, bool screen) {
#ifdef BRIGADE_RENDER_CANVASES
  std::vector<Canvas*>& canvases = s.canvasOrder;
  canvases.clear();
  for (Canvas* c : Canvas::All()) {
    if (c->isActiveAndEnabled() && c->isWorldSpace() != screen) canvases.push_back(c);
  }
  // By sorting order, equal orders as enabled. A handful of canvases: an insertion sort keeps them
  // stable without the heap buffer std::stable_sort takes.
  for (size_t i = 1; i < canvases.size(); ++i) {
    Canvas* c = canvases[i];
    size_t j = i;
    for (; j > 0 && canvases[j - 1]->sortingOrder() > c->sortingOrder(); --j) canvases[j] = canvases[j - 1];
    canvases[j] = c;
  }
  for (Canvas* canvas : canvases) {
    s.canvasScratch.Clear();
    canvas->BuildMesh(s.canvasScratch);
    AppendMesh(s, s.canvasScratch, screen);
  }
#endif
  for (size_t i = 0; i < s.queuedCount; ++i) {
    if (s.queued[i].second == screen) AppendMesh(s, s.queued[i].first, screen);
  }
}

}  // namespace

void Renderer::CollectSprites() {
  Impl& s = *impl_;
  s.spriteVertices.clear();
  s.spriteRuns.clear();
  // With no camera there is no world view; queued world quads are dropped with the frame.
  if (s.camera) {
    CollectParticles(s);
    CollectCanvases(s, false);
    // Smoke, sparks and the zones' and people's labels, effect by effect and canvas by canvas.
    s.spriteBatcher.BatchInWorld(s.spriteVertices, s.spriteRuns, 0, s.viewProjection,
                                 glm::vec2(s.stats.sceneWidth, s.stats.sceneHeight));
  }
  const size_t firstScreenRun = s.spriteRuns.size();
  CollectCanvases(s, true);
  // The interface's panels, icons and labels alternate textures as they are laid out; most do not overlap.
  s.spriteBatcher.Batch(s.spriteVertices, s.spriteRuns, firstScreenRun);
  s.queuedCount = 0;
  s.stats.uiVertices = int(s.spriteVertices.size());
}

void Renderer::UploadSprites() {
  Impl& s = *impl_;
  if (s.spriteRuns.empty()) return;
  glBindVertexArray(s.spriteVao);
  s.sprites.Upload(s.spriteVertices.data(), s.spriteVertices.size() * sizeof(UIVertex));
  const auto stride = GLsizei(sizeof(UIVertex));
  glVertexAttribPointer(shaders::kSpritePosition, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UIVertex, position)));
  glVertexAttribPointer(shaders::kSpriteUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, uv)));
  glVertexAttribPointer(shaders::kSpriteColor, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UIVertex, color)));
}

void Renderer::DrawSprites(bool screen) {
  Impl& s = *impl_;
  // World runs come first in the list, screen runs after them.
  const auto firstScreen = std::find_if(s.spriteRuns.begin(), s.spriteRuns.end(),
                                        [](const SpriteRun& run) { return run.screen; });
  const auto begin = screen ? firstScreen : s.spriteRuns.begin();
  const auto end = screen ? s.spriteRuns.end() : firstScreen;
  if (begin == end) return;
  glBindVertexArray(s.spriteVao);
  glUseProgram(s.spriteProgram.id());
  glUniform1i(s.sprite.texture, 0);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  if (screen) {
    glDisable(GL_DEPTH_TEST);
    // Screen pixels, origin at the bottom left, y up: exactly the canvas's own coordinates.
    const glm::mat4 projection = glm::ortho(0.0f, float(s.size.x), 0.0f, float(s.size.y), -1.0f, 1.0f);
    glUniformMatrix4fv(s.sprite.viewProjection, 1, GL_FALSE, glm::value_ptr(projection));
  } else {
    glEnable(GL_DEPTH_TEST);
    glUniformMatrix4fv(s.sprite.viewProjection, 1, GL_FALSE, glm::value_ptr(s.viewProjection));
  }
  s.BeginPass(screen ? RenderPass::Interface : RenderPass::WorldSprites);
  for (auto run = begin; run != end; ++run) {
    s.textures.Bind(run->texture);
    glDrawArrays(GL_TRIANGLES, GLint(run->first), GLsizei(run->count));
    s.stats.drawCalls += 1;
    if (screen) s.stats.interfaceDrawCalls += 1;
  }
  s.EndPass();
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace engine
