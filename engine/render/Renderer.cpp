// The frame: state set-up, the passes in order, and reading the picture back.
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer_Impl.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Shaders.h"

namespace engine {

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

Renderer::~Renderer() {
  Impl& s = *impl_;
  if (s.instanceBuffer) glDeleteBuffers(1, &s.instanceBuffer);
  if (s.spriteBuffer) glDeleteBuffers(1, &s.spriteBuffer);
  if (s.spriteVao) glDeleteVertexArrays(1, &s.spriteVao);
}

std::unique_ptr<Renderer> Renderer::Create() {
  if (epoxy_gl_version() < 33) {
    Log::Error(fmt::format("The renderer needs OpenGL 3.3; this context has {}.{}", epoxy_gl_version() / 10,
                           epoxy_gl_version() % 10));
    return nullptr;
  }
  std::unique_ptr<Renderer> r(new Renderer());
  Impl& s = *r->impl_;
  std::string error;
  if (!s.meshProgram.Build(shaders::kMeshVertex, shaders::kMeshFragment, &error) ||
      !s.spriteProgram.Build(shaders::kSpriteVertex, shaders::kSpriteFragment, &error)) {
    Log::Error("The renderer's shaders did not build: " + error);
    return nullptr;
  }
  const GlProgram& m = s.meshProgram;
  s.mesh = {m.Uniform("uViewProjection"), m.Uniform("uColor"),      m.Uniform("uTexture"), m.Uniform("uShading"),
            m.Uniform("uToLight"),        m.Uniform("uLightColor"), m.Uniform("uAmbient"), m.Uniform("uCameraPosition")};
  s.sprite = {s.spriteProgram.Uniform("uViewProjection"), s.spriteProgram.Uniform("uTexture")};
  glGenBuffers(1, &s.instanceBuffer);

  glGenVertexArrays(1, &s.spriteVao);
  glBindVertexArray(s.spriteVao);
  glGenBuffers(1, &s.spriteBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, s.spriteBuffer);
  const auto stride = GLsizei(sizeof(UIVertex));
  glEnableVertexAttribArray(shaders::kSpritePosition);
  glVertexAttribPointer(shaders::kSpritePosition, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UIVertex, position)));
  glEnableVertexAttribArray(shaders::kSpriteUv);
  glVertexAttribPointer(shaders::kSpriteUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, uv)));
  glEnableVertexAttribArray(shaders::kSpriteColor);
  glVertexAttribPointer(shaders::kSpriteColor, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UIVertex, color)));
  glBindVertexArray(0);

  s.fallbackMaterial = Material::Create({0.75f, 0.75f, 0.75f, 1.0f}, Shading::Flat);
  return r;
}

void Renderer::Finish() const { glFinish(); }

const RenderStats& Renderer::stats() const { return impl_->stats; }

void Renderer::Render() {
  Impl& s = *impl_;
  s.stats = {};
  s.size = {Screen::width(), Screen::height()};
  s.camera = Camera::main();

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, s.size.x, s.size.y);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  Color bg = s.camera ? s.camera->backgroundColor() : Color::Black();
  glClearColor(bg.r, bg.g, bg.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (s.camera) {
    s.viewProjection = s.camera->projectionMatrix() * s.camera->worldToCameraMatrix();
    DrawMeshes();
  }
  CollectSprites();
  DrawSprites();
  glBindVertexArray(0);
  s.textures.EndFrame();

  if (s.captureNext) {
    s.captured = ReadPixels();
    s.captureNext = false;
  }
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

void Renderer::QueueUIMesh(const UIMesh& mesh, bool worldSpace) { impl_->queued.emplace_back(mesh, !worldSpace); }

void Renderer::CaptureNextFrame() { impl_->captureNext = true; }

const ImageData& Renderer::capturedFrame() const { return impl_->captured; }

}  // namespace engine
