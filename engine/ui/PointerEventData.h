// What a pointer handler is told about a touch: where it is, how far it moved, where it went down.
#pragma once

#include <glm/glm.hpp>

namespace engine {

// Screen pixels, origin at the bottom left, y upward.
struct PointerEventData {
  glm::vec2 position{0.0f};
  // Movement since the previous event of this pointer (zero on the down).
  glm::vec2 delta{0.0f};
  glm::vec2 pressPosition{0.0f};
  int pointerId = 0;
};

}  // namespace engine
