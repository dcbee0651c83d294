// A decoded picture in memory (RGBA, 8 bits a channel, first row at the top); the renderer uploads it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ImageData {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  // Raised whenever the pixels change (a growing glyph atlas), so the renderer uploads again.
  uint32_t version = 1;
};

}  // namespace engine
