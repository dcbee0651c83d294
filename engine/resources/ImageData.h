// A decoded picture in memory (RGBA, 8 bits a channel, first row at the top); the renderer uploads it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/ImageOutline.h"

namespace engine {

struct ImageData {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  // Raised whenever the pixels change (a growing glyph atlas), so the renderer uploads again.
  uint32_t version = 1;
  // Where a loaded picture is not wholly clear, when that leaves out enough to matter (pictures made
  // in memory have none and are drawn whole).
  std::optional<ImageOutline> outline;
  // A sprite cut from a shared picture (a page of an atlas) has no pixels of its own: it is drawn from
  // `page`, its texture coordinates mapped into [regionMin, regionMax] of the page's, so the sprites
  // of one page draw in one call. `width` and `height` stay the sprite's own.
  std::shared_ptr<const ImageData> page;
  glm::vec2 regionMin{0.0f}, regionMax{1.0f};

  // The page's texture coordinates for the sprite's own `uv` (unchanged for a picture of its own).
  glm::vec2 PageUv(glm::vec2 uv) const { return regionMin + uv * (regionMax - regionMin); }
};

}  // namespace engine
