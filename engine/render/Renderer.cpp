// The frame: state set-up, the passes in order, and reading the picture back.
#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>

#include "engine/render/Gl.h"
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer_Impl.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Shaders.h"

namespace engine {
namespace {

// The fewest pixels across the scene is drawn with when no scale is set. The play screen measured
// with bench_render GameFrame (RelWithDebInfo, llvmpipe on LP_NUM_THREADS=2, levels 3 and 1 at
// 720x1280, 1080x1920, 1080x2400 and 1440x2560, each scale beside 100 % in one run, load average
// 30-80): at 75 % the frame rate over the bare program's fell to 0.64-0.77 of 100 %'s and the CPU a
// frame rose 14-44 % (85 and 67 % alike: the filtered stretch costs more than the pixels it saves);
// at 50 %, copied unfiltered, the rate held (0.98-1.07) on 4-19 % less CPU. Half of a 1080-wide
// screen leaves 540 pixels across and the signs' text breaks up; 720 keeps it as a 720-wide phone
// shows it. So only a screen with twice that across (1440x2560: 42.7 against 36.6 ms) is divided.
constexpr int kSceneAcross = 720;
// Multisampling took the showcase's frame rate to a third at 1080x1920 on two software-GL threads
// (bench_render); it stays available for scenes that shade more per pixel.
constexpr int kDefaultSceneSamples = 0;

}  // namespace

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

Renderer::~Renderer() {
  Impl& s = *impl_;
  if (s.spriteVao) glDeleteVertexArrays(1, &s.spriteVao);
}

std::unique_ptr<Renderer> Renderer::Create() {
#ifndef __EMSCRIPTEN__
  // A browser's WebGL2 context is ES 3.0 by definition; a desktop driver may offer less than 3.3.
  if (epoxy_gl_version() < 33) {
    Log::Error(fmt::format("The renderer needs OpenGL 3.3; this context has {}.{}", epoxy_gl_version() / 10,
                           epoxy_gl_version() % 10));
    return nullptr;
  }
#endif
  std::unique_ptr<Renderer> r(new Renderer());
  Impl& s = *r->impl_;
  std::string error;
  if (!r->BuildGlObjects(&error)) {
    Log::Error("The renderer's shaders did not build: " + error);
    return nullptr;
  }
  // Room for a busy frame up front, so particle counts that creep up over a run do not grow the
  // lists (and touch the heap) now and then in the middle of play.
  s.spriteVertices.reserve(16384);
  s.spriteRuns.reserve(256);
  for (auto* list : {&s.opaque, &s.transparent}) list->reserve(256);
  s.instanceScratch.reserve(256);
  s.instancesSorted.reserve(256);
  s.runs.reserve(256);
  s.sceneSamples = kDefaultSceneSamples;

  s.fallbackMaterial = Material::Create({0.75f, 0.75f, 0.75f, 1.0f}, Shading::Flat);
  return r;
}

bool Renderer::BuildGlObjects(std::string* error) {
  Impl& s = *impl_;
  const std::string spriteVertex = shaders::ShaderSource(gl::kShaderTarget, "", shaders::kSpriteVertex);
  const std::string spriteFragment = shaders::ShaderSource(gl::kShaderTarget, "", shaders::kSpriteFragment);
  // The flat variant stands for the mesh shaders: if it builds, the others share its code.
  if (!s.spriteProgram.Build(spriteVertex.c_str(), spriteFragment.c_str(), error) ||
      !s.meshPrograms.Get(Shading::Flat, false, error) || !s.sceneTarget.Init(gl::kShaderTarget, error)) {
    return false;
  }
  s.sprite = {s.spriteProgram.Uniform("uViewProjection"), s.spriteProgram.Uniform("uTexture")};
  // The sprite layout's buffer changes with the ring; its pointers are set again at each upload.
  glGenVertexArrays(1, &s.spriteVao);
  glBindVertexArray(s.spriteVao);
  glEnableVertexAttribArray(shaders::kSpritePosition);
  glEnableVertexAttribArray(shaders::kSpriteUv);
  glEnableVertexAttribArray(shaders::kSpriteColor);
  glBindVertexArray(0);
  return true;
}

void Renderer::ContextLost() {
  Impl& s = *impl_;
  s.meshPrograms.Forget();
  s.spriteProgram.Forget();
  for (auto& mesh : s.meshes) {
    if (mesh) mesh->Forget();
  }
  s.meshes.clear();
  s.instances.Forget();
  s.sprites.Forget();
  s.instanceBuffer = 0;
  s.spriteVao = 0;
  s.textures.Forget();
  s.sceneTarget.Forget();
}

void Renderer::ContextRestored() {
  std::string error;
  if (!BuildGlObjects(&error)) {
    Log::Error("The renderer's shaders did not build again after the context came back: " + error);
  }
}

void Renderer::Finish() const { glFinish(); }

const RenderStats& Renderer::stats() const { return impl_->stats; }

float Renderer::DefaultRenderScale(glm::ivec2 screen) {
  // The largest whole divisor of both sides that leaves the scene kSceneAcross pixels across: each
  // pixel of the scene then covers a square of the screen's, copied without filtering.
  const int across = std::min(screen.x, screen.y);
  for (int n = 4; n > 1; --n) {
    if (across / n >= kSceneAcross && screen.x % n == 0 && screen.y % n == 0) return 1.0f / float(n);
  }
  return 1.0f;
}

void Renderer::SetRenderScale(float scale) {
  impl_->renderScale = scale > 0.0f ? std::clamp(scale, 0.25f, 1.0f) : 0.0f;
}
float Renderer::renderScale() const {
  const Impl& s = *impl_;
  return s.renderScale > 0.0f ? s.renderScale : DefaultRenderScale({Screen::width(), Screen::height()});
}
void Renderer::SetSceneSamples(int samples) { impl_->sceneSamples = samples > 1 ? std::min(samples, 8) : 0; }
int Renderer::sceneSamples() const { return impl_->sceneSamples; }
int Renderer::shaderBuilds() const { return impl_->meshPrograms.builds(); }
int Renderer::bufferAllocations() const {
  const Impl& s = *impl_;
  return s.instances.allocations() + s.sprites.allocations() + s.sceneTarget.rebuilds();
}

void Renderer::Render() {
  Impl& s = *impl_;
  s.stats = {};
  ++s.frame;
  s.size = {Screen::width(), Screen::height()};
  s.camera = Camera::main();

  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  s.sceneOffscreen = false;
  glm::ivec2 sceneSize = s.size;
  if (s.camera) {
    // A scaled or multisampled scene goes into its own target; at full size with one sample it
    // is drawn straight onto the screen and no pass copies it.
    const glm::ivec2 scaled = SceneTarget::SizeFor(s.size, renderScale());
    if (scaled != s.size || s.sceneSamples > 0) s.sceneOffscreen = s.sceneTarget.Bind(scaled, s.sceneSamples);
    if (s.sceneOffscreen) sceneSize = scaled;
  }
  if (!s.sceneOffscreen) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, s.size.x, s.size.y);
  }
  s.stats.sceneWidth = sceneSize.x;
  s.stats.sceneHeight = sceneSize.y;
  // The sky is the clear colour: no pass of its own.
  Color bg = s.camera ? s.camera->backgroundColor() : Color::Black();
  glClearColor(bg.r, bg.g, bg.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (s.camera) {
    s.viewProjection = s.camera->projectionMatrix() * s.camera->worldToCameraMatrix();
    DrawMeshes();
  }
  CollectSprites();
  UploadSprites();
  if (s.camera) DrawSprites(false);
  if (s.sceneOffscreen) s.sceneTarget.ShowOn(s.size);
  DrawSprites(true);
  glBindVertexArray(0);
  s.textures.EndFrame();

  if (s.frameStats) ReportStats();
  if (s.captureNext) {
    s.captured = ReadPixels();
    s.captureNext = false;
  }
}

void Renderer::SetStatsEnabled(bool on) {
  Impl& s = *impl_;
  if (on && !s.frameStats) {
    s.frameStats = std::make_unique<FrameStats>();
    s.statsCpuMark = FrameStats::ThreadCpuMs();
  } else if (!on) {
    s.frameStats.reset();
  }
}

void Renderer::SetPassCounter(PassCounter* counter) { impl_->passCounter = counter; }

void Renderer::ReportStats() {
  Impl& s = *impl_;
  FrameStats::Frame frame;
  // The CPU time since the last frame ended covers the whole frame loop (events, game, layout and
  // the draw calls just made); a blocked wait for the GPU below costs the main thread no CPU.
  const double cpu = FrameStats::ThreadCpuMs();
  frame.cpuMs = cpu - s.statsCpuMark;
  const auto start = std::chrono::steady_clock::now();
  glFinish();
  const auto end = std::chrono::steady_clock::now();
  frame.finishMs = std::chrono::duration<double, std::milli>(end - start).count();
  frame.drawCalls = s.stats.drawCalls;
  frame.triangles = s.stats.triangles;
  const double now = std::chrono::duration<double>(end.time_since_epoch()).count();
  if (s.frameStats->Add(now, frame, FrameStats::ProcessResidentKib, s.statsLine)) Log::Info(s.statsLine);
  s.statsCpuMark = FrameStats::ThreadCpuMs();
}

ImageData Renderer::ReadPixels() const {
  const Impl& s = *impl_;
  ImageData image;
  image.name = "Screenshot";
  image.width = s.size.x;
  image.height = s.size.y;
  if (image.width <= 0 || image.height <= 0) return image;
  const size_t row = size_t(image.width) * 4;
  std::vector<uint8_t> bottomUp(row * size_t(image.height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL reads the bottom row first; pictures start at the top.
  image.rgba.resize(bottomUp.size());
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* src = bottomUp.data() + size_t(image.height - 1 - y) * row;
    uint8_t* dst = image.rgba.data() + size_t(y) * row;
    for (size_t x = 0; x < row; x += 4) {
      dst[x] = src[x];
      dst[x + 1] = src[x + 1];
      dst[x + 2] = src[x + 2];
      dst[x + 3] = 255;  // the screen has no see-through parts, whatever blending left in alpha
    }
  }
  return image;
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file) const { return SavePng(ReadPixels(), file); }

void Renderer::QueueUIMesh(const UIMesh& mesh, bool worldSpace) {
  Impl& s = *impl_;
  if (s.queuedCount == s.queued.size()) s.queued.emplace_back();
  auto& [copy, screen] = s.queued[s.queuedCount++];
  copy.vertices.assign(mesh.vertices.begin(), mesh.vertices.end());
  copy.commands.assign(mesh.commands.begin(), mesh.commands.end());
  screen = !worldSpace;
}

void Renderer::CaptureNextFrame() { impl_->captureNext = true; }

const ImageData& Renderer::capturedFrame() const { return impl_->captured; }

}  // namespace engine
