// The renderer's GL objects and per-frame scratch lists, shared by its draw passes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Gl.h"
#include "engine/render/GlProgram.h"
#include "engine/render/FrameStats.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrograms.h"
#include "engine/render/PassCounter.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneTarget.h"
#include "engine/render/Shaders.h"
#include "engine/render/SpriteBatcher.h"
#include "engine/render/StreamBuffer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class Camera;
class Canvas;
class ParticleEffect;

struct Renderer::Impl {
  MeshPrograms meshPrograms{gl::kShaderTarget};
  GlProgram spriteProgram;
  struct {
    int viewProjection, texture;
  } sprite{};
  uint64_t frame = 0;

  // By primitive, faceting (flat-shaded materials light each face from its own normal) and level of detail.
  std::vector<std::unique_ptr<GpuMesh>> meshes;
  StreamBuffer instances;
  uint32_t instanceBuffer = 0;  // the ring buffer this frame's instances went into
  uint32_t spriteVao = 0;
  StreamBuffer sprites;
  TextureCache textures;
  std::shared_ptr<Material> fallbackMaterial;

  // The scene at a fraction of the screen's size, and optionally multisampled.
  SceneTarget sceneTarget;
  float renderScale = 0.0f;  // as set; 0: the default for the screen's size
  int sceneSamples = 0;
  bool sceneOffscreen = false;  // this frame's scene went into sceneTarget

  // The frame being drawn.
  Camera* camera = nullptr;
  glm::mat4 viewProjection{1.0f};
  glm::ivec2 size{0};
  RenderStats stats;

  // One mesh renderer's draw, sorted into batches before its instance data is laid out. A batch is
  // one shader variant and texture on one shape: the colour goes with each instance, so materials
  // that differ only in colour share a batch.
  struct MeshItem {
    const Material* material;
    Shading shading;
    const ImageData* texture;  // null: colour only
    PrimitiveMesh mesh;
    int detail;  // the shape's level of detail for its size on the screen
    bool mirrored;
    float depth;          // along the view, from the camera
    float materialDepth;  // opaque: the depth of the nearest item of its material in its batch
    uint32_t instance;  // index into instanceScratch
  };
  // Consecutive items of one batch, drawn with one call; opaque runs go nearest first.
  struct MeshRun {
    uint32_t first, count;  // into the item list, and so into the uploaded instances
    float depth;            // its nearest item
    bool transparent;
    bool ground;  // opaque planes: drawn after the other opaque runs
  };
  std::vector<MeshItem> opaque, transparent;
  std::vector<MeshRun> runs;
  std::vector<MeshInstance> instanceScratch, instancesSorted;

  std::vector<UIVertex> spriteVertices;
  std::vector<SpriteRun> spriteRuns;  // world runs first, then the screen's
  SpriteBatcher spriteBatcher;
  UIMesh canvasScratch;
  std::vector<Canvas*> canvasOrder;
  // Meshes queued for this frame (mesh, drawn on the screen); the first queuedCount are live, and the
  // slots are kept so a queue of overlays every frame reuses their storage.
  std::vector<std::pair<UIMesh, bool>> queued;
  size_t queuedCount = 0;

  // The material each particle effect draws with, by its place in ParticleEffect::All(). Looking a
  // path up builds strings, so it is done again only when the effect in that place or its path changes,
  // or when the resource root or the material cache does.
  struct ParticleMaterial {
    const ParticleEffect* effect = nullptr;
    std::string path;
    std::shared_ptr<Material> material;
  };
  std::vector<ParticleMaterial> particleMaterials;
  std::string particleMaterialRoot;
  uint64_t particleMaterialGeneration = 0;

  // --stats: the accounting, and the main thread's CPU clock when the last frame ended.
  std::unique_ptr<FrameStats> frameStats;
  double statsCpuMark = 0.0;
  std::string statsLine;

  // Set by tools that count what each pass draws; null in play.
  PassCounter* passCounter = nullptr;
  void BeginPass(RenderPass pass) {
    if (passCounter) passCounter->Begin(pass);
  }
  void EndPass() {
    if (passCounter) passCounter->End();
  }

  bool captureNext = false;
  ImageData captured;

  GpuMesh& Mesh(PrimitiveMesh kind, bool faceted, int detail) {
    const size_t index = (static_cast<size_t>(kind) * 2 + (faceted ? 1 : 0)) * kPrimitiveDetailLevels + size_t(detail);
    if (index >= meshes.size()) meshes.resize(index + 1);
    auto& slot = meshes[index];
    if (!slot) {
      MeshData data = BuildPrimitive(kind, detail);
      slot = std::make_unique<GpuMesh>(faceted ? Faceted(data) : data);
    }
    return *slot;
  }
  // Appends vertices [first, first + count) of spriteVertices as a run, joining the last when it matches.
  void AddSpriteRun(const ImageData* texture, uint32_t first, uint32_t count, bool screen) {
    if (count == 0) return;
    if (!spriteRuns.empty()) {
      SpriteRun& last = spriteRuns.back();
      if (last.texture == texture && last.screen == screen && last.first + last.count == first) {
        last.count += count;
        return;
      }
    }
    spriteRuns.push_back({texture, first, count, screen});
  }
};

}  // namespace engine
