// Writing frames to PNG files, and the whole "run N frames, keep the last" screenshot.
#pragma once

#include <filesystem>

#include <glm/vec2.hpp>

#include "engine/resources/ImageData.h"

namespace engine {

class Renderer;

// A PNG of an RGBA image whose first row is the top one; false (logged) when it cannot be written.
bool SavePng(const ImageData& image, const std::filesystem::path& file);

// Runs `frames` frames (at least one) of the engine's frame loop with `renderer` plugged in, and
// writes the last one drawn to `file`. The platform and the scene must already be in place.
bool RenderScreenshot(Renderer& renderer, long frames, const std::filesystem::path& file);

// The largest frame, in pixels, that the current GL context can draw and read back: the least of
// its viewport, render-buffer and texture limits. Needs a current context.
glm::ivec2 MaxDrawableSize();

// Throws std::bad_alloc unless the memory an offscreen picture of `size` pixels takes can be had:
// its colour and depth buffers, the copy read back and its PNG. Call it before the surface is made:
// a software driver that runs out of address space halfway through a frame crashes instead of failing.
void EnsureScreenshotMemory(glm::ivec2 size);

}  // namespace engine
