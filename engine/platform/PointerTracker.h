// Turns mouse and finger events (window coordinates, y down) into the game's pointers (pixels, y up).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Platform.h"

namespace engine {

// The mouse is pointer 0; fingers get 1, 2, ... in the order they touch, and a lifted finger's
// number is handed to the next one. Moves of a mouse with no button held are not pointers.
class PointerTracker {
 public:
  // Drawable size in pixels, and pixels per window unit (above 1 on high-density displays).
  void SetScreen(glm::ivec2 pixels, glm::vec2 pixelsPerWindowUnit) {
    pixels_ = pixels;
    scale_ = pixelsPerWindowUnit;
  }

  // Left button; `window` in window units from the top left.
  void MouseButton(bool down, glm::vec2 window, std::vector<PointerInput>& out);
  void MouseMove(glm::vec2 window, std::vector<PointerInput>& out);
  // `normalised`: 0..1 across the window from the top left, as touch screens report.
  void FingerDown(int64_t finger, glm::vec2 normalised, std::vector<PointerInput>& out);
  void FingerMove(int64_t finger, glm::vec2 normalised, std::vector<PointerInput>& out);
  void FingerUp(int64_t finger, glm::vec2 normalised, std::vector<PointerInput>& out);
  // Ends every held pointer with an up where it was last seen: a window that loses focus never
  // hears about the button or finger being lifted.
  void ReleaseAll(std::vector<PointerInput>& out);

 private:
  struct Finger {
    int64_t id = 0;
    bool held = false;
    glm::vec2 last{0.0f};
  };
  glm::vec2 FromWindow(glm::vec2 window) const;
  glm::vec2 FromNormalised(glm::vec2 normalised) const;
  int Slot(int64_t finger) const;

  glm::ivec2 pixels_{0};
  glm::vec2 scale_{1.0f};
  bool mouseHeld_ = false;
  glm::vec2 mouseLast_{0.0f};
  std::vector<Finger> fingers_;  // slot i is pointer i + 1
};

}  // namespace engine
