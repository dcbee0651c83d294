// PNG output through stb_image_write.
#include "engine/render/Screenshot.h"

#include <fmt/format.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/Renderer.h"

namespace engine {

// Turns a rendered frame into a PNG file. RenderScreenshot lends the engine a renderer, runs the
// frames and hands the captured pixels to SavePng, which checks, encodes and writes them, logging
// failures. The two helpers below stand apart from that path, for checking a size against the GL
// limits and the available memory.
bool SavePng(const ImageData& image, const std::filesystem::path& file) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() < size_t(image.width) * size_t(image.height) * 4) {
    Log::Error(fmt::format("{}: no picture to write", file.string()));
    return false;
  }
  // Encoded in memory first: stb's own file writer does not say when the disk refuses the bytes.
  std::string png;
  const auto append = [](void* to, void* data, int size) {
    static_cast<std::string*>(to)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    Log::Error(fmt::format("{}: the PNG could not be written", file.string()));
    return false;
  }
  std::FILE* out = std::fopen(file.c_str(), "wb");
  // Flushing here makes a full disk show up while the result can still change; a null file skips
  // both calls.
  bool written = out && std::fwrite(png.data(), 1, png.size(), out) == png.size() && std::fflush(out) == 0;
  // Saved before fclose, which may overwrite errno.
  int reason = errno;
  // The file is closed even after a failed write, but the close's own error counts only when
  // writing had succeeded, so the first failure is the one logged.
  if (out && std::fclose(out) != 0 && written) {
    written = false;
    reason = errno;
  }
  if (!written) Log::Error(fmt::format("{}: the PNG could not be written: {}", file.string(), std::strerror(reason)));
  return written;
}

bool RenderScreenshot(Renderer& renderer, long frames, const std::filesystem::path& file) {
  Engine& engine = Engine::Get();
  FrameRenderer* previous = engine.renderer();
  engine.SetRenderer(&renderer);
  if (frames < 1) frames = 1;
  for (long i = 0; i < frames; ++i) {
    // With 3 frames, the capture is requested just before the one where i is 2.
    if (i == frames - 1) renderer.CaptureNextFrame();
    engine.RunFrame();
  }
  // Put back before saving, so a failed write still leaves the engine with its earlier renderer.
  engine.SetRenderer(previous);
  return SavePng(renderer.capturedFrame(), file);
}

glm::ivec2 MaxDrawableSize() {
  GLint viewport[2] = {0, 0};
  GLint renderbuffer = 0, texture = 0;
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
  const GLint side = std::min(renderbuffer, texture);
  return {std::min(viewport[0], side), std::min(viewport[1], side)};
}

void EnsureScreenshotMemory(glm::ivec2 size) {
  if (size.x <= 0 || size.y <= 0) return;
  // Widened before multiplying so the product is not computed in int. Sixteen bytes a pixel:
  // 1920x1080 asks for 33,177,600.
  const size_t bytes = size_t(size.x) * size_t(size.y) * 4 * 4;
  // Asked for and given straight back; the volatile keeps the compiler from leaving the pair out.
  void* volatile probe = std::malloc(bytes);
  if (probe == nullptr) throw std::bad_alloc();
  std::free(probe);
}

}  // namespace engine
