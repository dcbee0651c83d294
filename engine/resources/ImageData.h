// A decoded picture in memory (RGBA, 8 bits a channel, first row at the top); the renderer uploads it.
#pragma once

#include <cstdint>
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
};

}  // namespace engine
