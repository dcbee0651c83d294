// A component that takes touches from the UI event system: the down, the drags and the up that follow it.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// The event system gives a down to the nearest enabled handler at or above the touched graphic;
// that handler then receives every drag and the up of the same pointer, wherever it moves.
class PointerHandler : public Component {
 public:
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  // After the up, when it was released over the same handler that took the down.
  virtual void OnPointerClick(const PointerEventData&) {}
};

}  // namespace engine
