// Writing frames to PNG files, and the whole "run N frames, keep the last" screenshot.
#pragma once

#include <filesystem>

#include "engine/resources/ImageData.h"

namespace engine {

class Renderer;

// A PNG of an RGBA image whose first row is the top one; false (logged) when it cannot be written.
bool SavePng(const ImageData& image, const std::filesystem::path& file);

// Runs `frames` frames (at least one) of the engine's frame loop with `renderer` plugged in, and
// writes the last one drawn to `file`. The platform and the scene must already be in place.
bool RenderScreenshot(Renderer& renderer, long frames, const std::filesystem::path& file);

}  // namespace engine
