// The UI root with its four canvases, one per window type; kept alive across scene loads.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ui/WindowType.h"

namespace engine {
class Canvas;
class Transform;
}

class UIRootTwoD : public engine::Component {
 public:
  engine::Canvas* normalCanvas = nullptr;
  engine::Canvas* modalCanvas = nullptr;
  engine::Canvas* tipCanvas = nullptr;
  engine::Canvas* systemCanvas = nullptr;
  // Child paths of the four canvases, authored on the template.
  std::string normalPath = "Normal", modalPath = "Modal", tipPath = "Tips", systemPath = "System";

  static UIRootTwoD* Instance() { return instance_.Get(); }
  void Awake() override;
  // Moves a window under the canvas of its type, keeping its local placement.
  void SortWindow(engine::Transform& winTransform, WindowType winType);
  static void Register();

 private:
  static inline engine::Ref<UIRootTwoD> instance_;
};
