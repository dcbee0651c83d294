// Draws the scene each frame with OpenGL 3.3: meshes, particles, world-space and screen canvases.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/Platform.h"
#include "engine/resources/ImageData.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class PassCounter;

struct RenderStats {
  int drawCalls = 0;
  int interfaceDrawCalls = 0;  // of drawCalls, the screen canvases' (the interface over the scene)
  int meshObjects = 0;  // mesh renderers drawn
  int culledMeshes = 0;  // mesh renderers wholly outside the camera's view, not drawn
  int triangles = 0;
  int particles = 0;  // particles drawn; those wholly outside the camera's view are not
  int uiVertices = 0;
  int sceneWidth = 0, sceneHeight = 0;  // what the 3D scene was drawn at
};

// Order: opaque meshes (batched by material and mesh, nearest batches first), transparent meshes
// back to front, particles as camera-facing quads, world-space canvases, then screen canvases by
// sorting order. Seen from Camera::main(); with no camera only the screen canvases are drawn.
// A frame creates no GL object and takes nothing from the heap once the scene is steady.
class Renderer : public FrameRenderer {
 public:
  // Needs a current GL 3.3 core context (see SdlPlatform); null, with the reason logged, when
  // the shaders cannot be built on it. Destroy the renderer before the context.
  static std::unique_ptr<Renderer> Create();
  ~Renderer() override;

  void Render() override;
  // Lets go of every GL object (programs, buffers, textures, render targets) without deleting it:
  // the lost context took them along.
  void ContextLost() override;
  // Makes the shaders, buffers and targets again on the current context; meshes and textures
  // follow on their first draw. The settings (scale, samples, stats) stay as they were.
  void ContextRestored() override;
  // Quads drawn in the next frame only, after the canvases of their kind (overlays, debug marks):
  // screen pixels when `worldSpace` is false, world units otherwise.
  void QueueUIMesh(const UIMesh& mesh, bool worldSpace);
  // Waits until the GPU has finished every frame sent so far (offscreen buffers are never shown,
  // so nothing else makes the driver finish them; benchmarks need the true cost).
  void Finish() const;
  // Counts of the last rendered frame.
  const RenderStats& stats() const;

  // The 3D scene (meshes, particles, world-space canvases) is drawn at this fraction of the screen's
  // resolution and stretched over it; screen canvases stay at full resolution. Clamped to 0.25..1;
  // 0 goes back to DefaultRenderScale for whatever size the screen has.
  void SetRenderScale(float scale);
  // The fraction the scene is drawn at on the screen as it is now: the one set, or the default.
  float renderScale() const;
  // The fraction a screen of this size draws its scene at when none is set.
  static float DefaultRenderScale(glm::ivec2 screen);
  // Samples per pixel of the scene (0 or 1: none; 2, 4: smoother edges), as far as GL allows.
  void SetSceneSamples(int samples);
  int sceneSamples() const;
  // Once a second, logs frames per second, CPU and GPU-finish time per frame, draw calls, triangles
  // and resident memory. Each frame is then finished before the next starts, to time it.
  void SetStatsEnabled(bool on);
  // Counts each pass's pixels into `counter` (not owned) from the next frame on; null stops.
  void SetPassCounter(PassCounter* counter);

  // Mesh shader variants compiled so far (one per shading model and texture use that was drawn).
  int shaderBuilds() const;
  // Times GL buffer storage or render targets were made; a steady scene adds none per frame.
  int bufferAllocations() const;

  // What the last Render() drew, first row at the top, fully opaque. Valid until the frame is
  // presented (the platform swaps buffers after rendering), so call it between the two.
  ImageData ReadPixels() const;
  // ReadPixels written as a PNG.
  bool SaveScreenshot(const std::filesystem::path& file) const;
  // Keeps a copy of the next frame when it has been drawn (the frame loop presents it right after).
  void CaptureNextFrame();
  // The frame kept by CaptureNextFrame; empty until one was drawn.
  const ImageData& capturedFrame() const;

  struct Impl;

 private:
  Renderer();
  // The objects every frame needs; false with `error` when the shaders do not build.
  bool BuildGlObjects(std::string* error);
  void DrawMeshes();
  void ReportStats();
  void CollectSprites();
  // Uploads the quads collected for the frame; DrawSprites then draws those in the world or on the screen.
  void UploadSprites();
  void DrawSprites(bool screen);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
