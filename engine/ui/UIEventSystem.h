// The UI event system: routes each touch to the top-most UI element under it, and follows it to the up.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Platform.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Graphic;
class PointerHandler;

// Install with Engine::Get().SetPointerRouter(&events). A down goes to the top-most raycast target under
// it: canvases by sorting order (later-enabled first among equals), then drawing order within a canvas
// (children over parents, later siblings over earlier). From the hit graphic the nearest enabled pointer
// handler at or above it takes the down; if there is none the touch goes nowhere (what is beneath stays
// untouched). Drags and the up go to that handler wherever the pointer moves, and the up is a click when
// it is released over the same handler. Inactive objects, disabled graphics and graphics under a
// transparency group that does not block raycasts are never hit. World-space canvases are not touched.
class UIEventSystem : public PointerRouter {
 public:
  UIEventSystem();

  void Route(const PointerInput& input) override;

  // The top-most raycast target under a screen pixel, or null.
  Graphic* Raycast(glm::vec2 screen);
  // The handler that took the down of a pointer still held, or null.
  PointerHandler* pressedHandler(int pointerId = 0) const;

 private:
  struct Press {
    int pointerId = 0;
    Ref<PointerHandler> handler;
    PointerEventData data;
  };
  Press* FindPress(int pointerId);
  void Down(const PointerInput& input);
  void Drag(const PointerInput& input);
  void Up(const PointerInput& input);
  void Release(size_t pressIndex, glm::vec2 position, bool mayClick);

  std::vector<Press> presses_;
};

}  // namespace engine
