// PNG output through stb_image_write.
#include "engine/render/Screenshot.h"

#include <fmt/format.h>
#include <stb_image_write.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

// Runs the engine's frame loop with a given renderer, captures the last frame and writes it as a
// PNG, logging a failed write and returning false.
bool SavePng(const ImageData& image, const std::filesystem::path& file) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() < size_t(image.width) * size_t(image.height) * 4) {
    Log::Error(fmt::format("{}: no picture to write", file.string()));
    return false;
  }
  if (!stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    Log::Error(fmt::format("{}: the PNG could not be written", file.string()));
    return false;
  }
  return true;
}

bool RenderScreenshot(Renderer& renderer, long frames, const std::filesystem::path& file) {
  Engine& engine = Engine::Get();
  FrameRenderer* previous = engine.renderer();
  engine.SetRenderer(&renderer);
  if (frames < 1) frames = 1;
  for (long i = 0; i < frames; ++i) {
    // Asked for just before the last frame runs: with 3 frames, at i = 2.
    if (i == frames - 1) renderer.CaptureNextFrame();
    engine.RunFrame();
  }
  // The earlier renderer is back in place before the file is written, so a failed write does not
  // leave this one plugged in.
  engine.SetRenderer(previous);
  return SavePng(renderer.capturedFrame(), file);
}

}  // namespace engine
